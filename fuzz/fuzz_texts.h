// SPDX-License-Identifier: MIT
#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>

namespace fuzz_texts {

// A pasted run of one digit, up to far past the largest double, with an optional sign and fraction: the magnitudes
// that random text rarely reaches.
std::string LongNumber(FuzzedDataProvider& input);

// Whether the whole text reads as the number wanted, to the fifteen digits the program writes.
bool ReadsAs(std::string_view text, double wanted);

} // namespace fuzz_texts
