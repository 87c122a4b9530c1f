# SPDX-License-Identifier: MIT
# The Windows program under Wine, on a private X server: the zip and the installer that CPack makes, as a Windows
# player gets them.
set(packages ${CMAKE_CURRENT_BINARY_DIR}/packages)
set(package_name Mirebolt-${PROJECT_VERSION}-windows-x64)
# Under the umask most players build with, whatever the test command's is.
add_test(NAME windows_packages
         COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                 sh -c "umask 0022 && exec \"$0\" \"$@\"" ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                 -B ${packages})
set_tests_properties(windows_packages PROPERTIES FIXTURES_SETUP windows_packages LABELS desktop TIMEOUT 300)
# Made again, later and into another folder, they are the same bytes: nothing of when or where they were made is in
# them.
add_test(NAME windows_packages_again
         COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                 ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${packages}-again)
set_tests_properties(windows_packages_again PROPERTIES FIXTURES_REQUIRED windows_packages
                     FIXTURES_SETUP windows_packages_again LABELS desktop TIMEOUT 300)
# Made from another copy of the sources, in another folder, under another umask, as another player builds them.
set(from_copy ${CMAKE_COMMAND} -E env --unset=DESTDIR "MIREBOLT_WINDOWS_QT=$CACHE{CMAKE_PREFIX_PATH}" # the same Qt
    ${CMAKE_CURRENT_SOURCE_DIR}/windows_packages_from_copy ${PROJECT_SOURCE_DIR})
add_test(NAME windows_packages_elsewhere
         COMMAND sh -c "umask 0002 && exec \"$0\" \"$@\"" ${from_copy} ${packages}-elsewhere)
set_tests_properties(windows_packages_elsewhere PROPERTIES FIXTURES_SETUP windows_packages_elsewhere LABELS desktop
                     TIMEOUT 1800)
foreach(kind zip exe)
    foreach(made again elsewhere)
        add_test(NAME windows_packages_same_${kind}_${made}
                 COMMAND ${CMAKE_COMMAND} -E compare_files ${packages}/${package_name}.${kind}
                         ${packages}-${made}/${package_name}.${kind})
        set_tests_properties(windows_packages_same_${kind}_${made} PROPERTIES
                             FIXTURES_REQUIRED "windows_packages;windows_packages_${made}" LABELS desktop TIMEOUT 60)
    endforeach()
endforeach()
# The release before, built from these sources with the version before, for the rows that update it.
add_test(NAME windows_packages_previous
         COMMAND ${from_copy} ${packages}-previous previous)
set_tests_properties(windows_packages_previous PROPERTIES FIXTURES_SETUP windows_packages_previous LABELS desktop
                     TIMEOUT 1800)

mirebolt_desktop_test(desktop_windows "" test_windows_program test_windows_resource)
set_tests_properties(desktop_windows PROPERTIES FIXTURES_REQUIRED windows_packages TIMEOUT 900)
set_property(TEST desktop_windows APPEND PROPERTY ENVIRONMENT
             "MIREBOLT_WINE=${MIREBOLT_WINE}" "MIREBOLT_VERSION=${PROJECT_VERSION}"
             "MIREBOLT_WINDOWS_ZIP=${packages}/${package_name}.zip"
             "MIREBOLT_WINDOWS_INSTALLER=${packages}/${package_name}.exe"
             "MIREBOLT_QT_NOTICES=${QT6_INSTALL_PREFIX}/third-party")
# Updating and uninstalling while the program runs, or while another program holds one of its files.
add_executable(file_holder file_holder.cpp)
target_link_options(file_holder PRIVATE -static)
mirebolt_warnings(file_holder)
mirebolt_desktop_test(desktop_windows_update "" test_windows_update)
set_tests_properties(desktop_windows_update PROPERTIES FIXTURES_REQUIRED "windows_packages;windows_packages_previous"
                     TIMEOUT 900)
set_property(TEST desktop_windows_update APPEND PROPERTY ENVIRONMENT
             "MIREBOLT_WINE=${MIREBOLT_WINE}" "MIREBOLT_WINDOWS_ZIP=${packages}/${package_name}.zip"
             "MIREBOLT_WINDOWS_INSTALLER=${packages}/${package_name}.exe"
             "MIREBOLT_PREVIOUS_PACKAGES=${packages}-previous" "MIREBOLT_FILE_HOLDER=$<TARGET_FILE:file_holder>")
# The picture file on a slow or hung mount, from the unpacked zip.
mirebolt_desktop_test(desktop_windows_slow_read "" test_windows_slow_read)
set_tests_properties(desktop_windows_slow_read PROPERTIES FIXTURES_REQUIRED windows_packages TIMEOUT 600)
set_property(TEST desktop_windows_slow_read APPEND PROPERTY ENVIRONMENT
             "MIREBOLT_WINE=${MIREBOLT_WINE}" "MIREBOLT_WINDOWS_ZIP=${packages}/${package_name}.zip")
# The picture file rewritten in place by another Windows program while the calculator reads it.
add_executable(picture_rewriter picture_rewriter.cpp)
target_link_options(picture_rewriter PRIVATE -static) # runs from where it was built, with no MinGW DLL beside it
mirebolt_warnings(picture_rewriter)
mirebolt_desktop_test(desktop_windows_rewritten_picture "" test_windows_rewritten_picture)
set_tests_properties(desktop_windows_rewritten_picture PROPERTIES FIXTURES_REQUIRED windows_packages TIMEOUT 600)
set_property(TEST desktop_windows_rewritten_picture APPEND PROPERTY ENVIRONMENT
             "MIREBOLT_WINE=${MIREBOLT_WINE}" "MIREBOLT_WINDOWS_ZIP=${packages}/${package_name}.zip"
             "MIREBOLT_PICTURE_REWRITER=$<TARGET_FILE:picture_rewriter>")
