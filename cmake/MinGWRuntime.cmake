# SPDX-License-Identifier: MIT
# MinGW's C++ run-time libraries, which the program and Qt's libraries share: one run-time for all, so that what
# one allocates or throws the other can free or catch.
function(mirebolt_mingw_runtime out)
    set(found)
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            message(FATAL_ERROR "MinGW's ${library} is missing")
        endif()
        list(APPEND found ${path})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
