// SPDX-License-Identifier: MIT
#include "battle/field_limits.h"
#include "battle/number_text.h"
#include "battle/outcome.h"
#include "battle/races.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of this test binary. Kept out of line so that a tool that puts its own allocator in their
// place (valgrind does) replaces both halves alike; nothing is counted then, and the tests say so.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

bool AllocationsAreCounted() {
    const long before = allocations.load();
    int* volatile probe = new int(1);
    delete probe;
    return allocations.load() > before;
}

template <typename Work>
long AllocationsDuring(Work work) {
    const long before = allocations.load();
    work();
    return allocations.load() - before;
}

// The battle arithmetic runs on every command; it must never touch the heap, whatever the input.
TEST(AllocationTest, BattleArithmeticNeverAllocates) {
    if (!AllocationsAreCounted()) {
        GTEST_SKIP() << "another allocator stands in for this program's own (valgrind?): nothing can be counted";
    }
    const std::string longWhole = std::string(5000, ' ') + "12" + std::string(5000, '0');
    const std::string longFraction = "0." + std::string(2000, '7') + "x";
    const battle::BattleRecord edge = {366, 100000, 191070001, 99, 1};
    double sink = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  sink += battle::ReadNumber("100000");
                  sink += battle::ReadNumber(longWhole);
                  sink += battle::ReadNumber(longFraction);
                  sink += battle::Simulate(edge).survivors;
                  sink += battle::FindRequiredAttackers(edge);
                  sink += battle::PostCeiling(54);
                  sink += battle::RaceRatioDefaults(battle::Side::Attack, "Lizard");
              }),
              0);
    EXPECT_GT(sink, 0);
}

// Every number written within the field limits fits the string's own small buffer.
TEST(AllocationTest, WritingACountWithinTheLimitsNeverAllocates) {
    if (!AllocationsAreCounted()) {
        GTEST_SKIP() << "another allocator stands in for this program's own (valgrind?): nothing can be counted";
    }
    std::size_t length = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  length += battle::PlainNumberText(191070001).size();
                  length += battle::SignedNumberText(99999).size();
              }),
              0);
    EXPECT_EQ(length, 15U);
}

} // namespace
