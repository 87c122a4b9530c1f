// SPDX-License-Identifier: MIT
#include "battle/number_text.h"
#include "battle/outcome.h"

#include <benchmark/benchmark.h>
#include <limits>
#include <string>

namespace {

// Times the battle arithmetic and the reading and writing of numbers, each on one fixed input.
// Passing a variable input to DoNotOptimize makes the compiler assume it may have changed, so the
// call is worked out afresh each round; passing the result keeps the call from being dropped.
void BM_Simulate(benchmark::State& state) {
    battle::BattleRecord record = {52, 54, 66, 5, 15};
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(battle::Simulate(record));
    }
}
BENCHMARK(BM_Simulate);

// The largest planet the fields allow: 366 posts, 100000 clans at ratio 99, attack ratio 1.
void BM_FindRequiredAttackersAtTheFieldLimits(benchmark::State& state) {
    // Defence is about 9900000 × 19.3 = 191070000, and the search starts there instead of counting
    // up from 1.
    battle::BattleRecord record = {366, 100000, 0, 99, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(battle::FindRequiredAttackers(record));
    }
}
BENCHMARK(BM_FindRequiredAttackersAtTheFieldLimits);

// Past every field limit, where a double stops counting single clans.
void BM_FindRequiredAttackersWorstCase(benchmark::State& state) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // The defence overflows a double, so each call runs the search again in long double and
    // narrows the answer; a start past 2^53 skips the counting loop.
    battle::BattleRecord record = {kLargest, kLargest, 0, kLargest, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(battle::FindRequiredAttackers(record));
    }
}
BENCHMARK(BM_FindRequiredAttackersWorstCase);

void BM_ReadNumber(benchmark::State& state) {
    const std::string text = "100000";
    for (auto _ : state) {
        benchmark::DoNotOptimize(battle::ReadNumber(text));
    }
}
BENCHMARK(BM_ReadNumber);

// A pasted text of 32767 characters, the most a line edit holds.
void BM_ReadNumberLongestPaste(benchmark::State& state) {
    // Zeros past the 800th fraction digit are not stored but still walked, since a later nonzero
    // digit would count.
    const std::string text = "1." + std::string(32765, '0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(battle::ReadNumber(text));
    }
}
BENCHMARK(BM_ReadNumberLongestPaste);

void BM_PlainNumberText(benchmark::State& state) {
    double value = 191070001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(battle::PlainNumberText(value));
    }
}
BENCHMARK(BM_PlainNumberText);

} // namespace
