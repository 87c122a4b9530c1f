// SPDX-License-Identifier: MIT
#include "cli/tool.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Battles are read and written in blocks, not through the C library's line-at-a-time streams.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return cli::RunTool(args, std::cin, std::cout, std::cerr);
}
