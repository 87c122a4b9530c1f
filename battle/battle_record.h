// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

namespace battle {

// The five numbers of one ground battle, addressed by index. The order is fixed: the simulation's input
// check walks indices 1 to 4 in turn and leaves the posts at index 0 unchecked.
using BattleRecord = std::array<double, 5>;

enum BattleIndex : std::size_t {
    kPosts = 0,
    kDefClans = 1,
    kAttClans = 2,
    kDefRatio = 3,
    kAttRatio = 4,
};

} // namespace battle
