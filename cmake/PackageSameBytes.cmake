# SPDX-License-Identifier: MIT
# Run by CPack once it has laid out the files to package: every file and folder gets the release's time, and a mode
# that no umask changes (a file's owner may run it, or not), which the packages keep, so that any two builds of one
# release give the same bytes.
file(GLOB_RECURSE laid_out LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND laid_out "${CPACK_TEMPORARY_DIRECTORY}")
foreach(path IN LISTS laid_out)
    if(NOT IS_SYMLINK "${path}")
        # A folder, or a file that may be run, is rwxr-xr-x; any other file rw-r--r--.
        execute_process(COMMAND test -x "${path}" RESULT_VARIABLE not_runnable)
        if(not_runnable EQUAL 0)
            file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                             WORLD_EXECUTE)
        else()
            file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
    endif()
    execute_process(COMMAND touch -h -d @${CPACK_MIREBOLT_RELEASE_EPOCH} "${path}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
