# Warnings are errors for the project's own targets; third-party code is not touched.
function(mirebolt_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /WX /permissive-)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
                                                 -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Werror)
    endif()
endfunction()
