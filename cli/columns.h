// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The fields of one battle, as a sheet's columns name them and in the order the answers list them.
enum Column : std::size_t { kDefRace, kDefRatio, kDefClans, kPosts, kAttRace, kAttRatio, kAttClans };
inline constexpr std::array<std::string_view, 7> kColumnNames = {
    "def_race", "def_ratio", "def_clans", "posts", "att_race", "att_ratio", "att_clans",
};
inline constexpr std::size_t kColumnCount = kColumnNames.size();

constexpr bool IsRaceColumn(Column column) {
    return column == kDefRace || column == kAttRace;
}

// One battle's fields as given: an empty text is a field left out, which takes what the window would put there.
using BattleFields = std::array<std::string, kColumnCount>;

} // namespace cli
