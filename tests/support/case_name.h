// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace testing_support {

// Names each row of a case table after its `name` member.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

} // namespace testing_support

// Case tables live in their test file's unnamed namespace, which is this one too, so GoogleTest finds this printer
// for them. It shows a row by its name rather than as raw bytes, which would read the rows' padding.
namespace {

template <typename Row>
requires requires(const Row& row) {
    std::string_view(row.name);
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace
