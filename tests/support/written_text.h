// SPDX-License-Identifier: MIT
#pragma once

#include "form/form_view.h"

#include <string_view>

namespace testing_support {

// A whole, non-negative number in plain digits, as the logic writes clan and post counts and ratios.
bool IsPlainCount(std::string_view text);

// A plain number that may carry a fraction (the posts of a planet with a fraction of a clan), never signed.
bool IsPlainNonNegative(std::string_view text);

// One of the incomplete-entry messages, or a result line with a plain whole survivor count.
bool IsResultLine(std::string_view text);

// Whether a text the logic wrote into this control keeps the promises made for every input.
bool IsSoundWrite(form::Control control, std::string_view text);

} // namespace testing_support
