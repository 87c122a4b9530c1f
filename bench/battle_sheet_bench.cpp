// SPDX-License-Identifier: MIT
#include "battle/races.h"
#include "cli/battle_sheet.h"

#include <benchmark/benchmark.h>
#include <random>
#include <sstream>
#include <string>

namespace {

// A million battles as a player's script writes them: races named or not, ratios given or left to the race, posts
// given or left to the clans, counts across the whole field range.
std::string MillionBattleSheet() {
    constexpr int kBattles = 1'000'000;
    std::mt19937 random(2027);
    const auto pick = [&random](int least, int most) { return std::uniform_int_distribution(least, most)(random); };
    const auto race = [&] {
        const int index = pick(0, static_cast<int>(battle::kRaces.size()));
        return index == 0 ? std::string() : std::string(battle::kRaces[static_cast<std::size_t>(index - 1)]);
    };
    const auto maybe = [&](int least, int most) {
        return pick(0, 1) == 0 ? std::string() : std::to_string(pick(least, most));
    };
    std::string sheet = "def_race,def_ratio,def_clans,posts,att_race,att_ratio,att_clans\n";
    for (int i = 0; i < kBattles; ++i) {
        sheet += race() + ',' + maybe(1, 99) + ',' + std::to_string(pick(0, 100000)) + ',' + maybe(0, 366) + ',' +
                 race() + ',' + maybe(1, 30) + ',' + std::to_string(pick(0, 100000)) + '\n';
    }
    return sheet;
}

// Discards what is written, as a pipe to a fast reader would take it.
class Discard : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Reading, the form's rules for each battle and writing, from a sheet in memory to a sink that drops it.
void BM_MillionBattleSheet(benchmark::State& state) {
    const std::string sheet = MillionBattleSheet();
    Discard discard;
    std::ostream answers(&discard);
    std::ostringstream errors;
    for (auto _ : state) {
        std::istringstream in(sheet);
        const cli::SheetCount count = cli::WorkSheet(in, cli::Format::Csv, answers, errors);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sheet.size()));
}
BENCHMARK(BM_MillionBattleSheet)->Unit(benchmark::kMillisecond);

} // namespace
