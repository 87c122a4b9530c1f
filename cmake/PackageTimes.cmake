# SPDX-License-Identifier: MIT
# Run by CPack once it has laid out the files to package: every file and folder gets the release's time, which the
# zip and the installer keep, so that two builds of one release give the same bytes.
file(GLOB_RECURSE laid_out LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND laid_out "${CPACK_TEMPORARY_DIRECTORY}")
foreach(path IN LISTS laid_out)
    execute_process(COMMAND touch -h -d @${CPACK_MIREBOLT_RELEASE_EPOCH} "${path}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
