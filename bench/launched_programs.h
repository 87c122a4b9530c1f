// SPDX-License-Identifier: MIT
#pragma once

// A program the start-up benchmarks launch, and the title its window is known by.
struct Program {
    const char* path;
    const char* title;
};

inline constexpr const char* kCalculatorTitle = "STQY Mirebolt";
inline constexpr const char* kBareTitle = "Bare Qt window";
