# SPDX-License-Identifier: MIT
# The project's own targets build with strict warnings; third-party code is not touched. Warnings stop the build
# only where the project's own checks ask for it (CMAKE_COMPILE_WARNING_AS_ERROR, set by the presets that the test
# command uses), never in a user's or a packager's build.
function(mirebolt_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive-)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
                                                 -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
        # GCC 12 sees overlapping copies inside libstdc++'s string assignment at -O3 where there are none
        # (GCC bug 105651, mended in GCC 13).
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
