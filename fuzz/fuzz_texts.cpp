// SPDX-License-Identifier: MIT
#include "fuzz_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fuzz_texts {

std::string LongNumber(FuzzedDataProvider& input) {
    std::string text = input.ConsumeBool() ? "-" : "";
    text.append(input.ConsumeIntegralInRange<std::size_t>(0, 400),
                static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9)));
    if (input.ConsumeBool()) {
        text += '.';
        text.append(input.ConsumeIntegralInRange<std::size_t>(0, 400),
                    static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9)));
    }
    return text;
}

bool ReadsAs(std::string_view text, double wanted) {
    const std::string number(text);
    char* end = nullptr;
    // Read wider than a double: fifteen digits of the largest doubles round up past the largest double.
    const long double value = std::strtold(number.c_str(), &end);
    return !number.empty() && end == number.c_str() + number.size() &&
           std::abs(value - wanted) <= 1e-14L * std::max(1.0L, std::abs(static_cast<long double>(wanted)));
}

} // namespace fuzz_texts
