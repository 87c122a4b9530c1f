// SPDX-License-Identifier: MIT
#include "battle/number_text.h"
#include "support/reference_number.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Reading gives exactly what the plain, unbounded reading of the same leading number gives, never leaves the
// doubles, and whatever it reads is written back in plain digits that read as the same value to fifteen
// significant digits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = battle::ReadNumber(text);
    if (!testing_support::SameDouble(value, testing_support::ReferenceNumber(text)) || !std::isfinite(value)) {
        std::abort();
    }
    const std::string plain = battle::PlainNumberText(value);
    if (plain.find_first_not_of("-.0123456789") != std::string::npos) {
        std::abort();
    }
    const double back = battle::ReadNumber(plain);
    if (std::fabs(back - value) > std::fabs(value) * 1e-14) {
        std::abort();
    }
    return 0;
}
