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
add_test(NAME windows_packages_elsewhere
         COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${CMAKE_CURRENT_SOURCE_DIR}/windows_packages_elsewhere
                 ${PROJECT_SOURCE_DIR} ${packages} ${package_name})
set_tests_properties(windows_packages_elsewhere PROPERTIES FIXTURES_REQUIRED windows_packages LABELS desktop
                     TIMEOUT 1800 ENVIRONMENT "MIREBOLT_WINDOWS_QT=${CMAKE_FIND_ROOT_PATH}") # the same Qt
foreach(kind zip exe)
    add_test(NAME windows_packages_same_${kind}
             COMMAND ${CMAKE_COMMAND} -E compare_files ${packages}/${package_name}.${kind}
                     ${packages}-again/${package_name}.${kind})
    set_tests_properties(windows_packages_same_${kind} PROPERTIES FIXTURES_REQUIRED windows_packages_again
                         LABELS desktop TIMEOUT 60)
endforeach()

mirebolt_desktop_test(desktop_windows "" test_windows_program test_windows_resource)
set_tests_properties(desktop_windows PROPERTIES FIXTURES_REQUIRED windows_packages TIMEOUT 900)
set_property(TEST desktop_windows APPEND PROPERTY ENVIRONMENT
             "MIREBOLT_WINE=${MIREBOLT_WINE}" "MIREBOLT_VERSION=${PROJECT_VERSION}"
             "MIREBOLT_WINDOWS_ZIP=${packages}/${package_name}.zip"
             "MIREBOLT_WINDOWS_INSTALLER=${packages}/${package_name}.exe"
             "MIREBOLT_QT_NOTICES=${QT6_INSTALL_PREFIX}/third-party")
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
