#pragma once

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// Names each row of a case table after its `name` member.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

} // namespace testing_support
