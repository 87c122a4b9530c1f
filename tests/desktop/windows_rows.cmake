# SPDX-License-Identifier: MIT
# The Windows program under Wine, on a private X server: the zip and the installer that CPack makes, as a Windows
# player gets them.
set(packages ${CMAKE_CURRENT_BINARY_DIR}/packages)
set(package_name Mirebolt-${PROJECT_VERSION}-windows-x64)
add_test(NAME windows_packages
         COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                 ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${packages})
set_tests_properties(windows_packages PROPERTIES FIXTURES_SETUP windows_packages LABELS desktop TIMEOUT 300)

mirebolt_desktop_test(desktop_windows "" test_windows_program test_windows_resource)
set_tests_properties(desktop_windows PROPERTIES FIXTURES_REQUIRED windows_packages TIMEOUT 900)
set_property(TEST desktop_windows APPEND PROPERTY ENVIRONMENT
             "MIREBOLT_WINE=${MIREBOLT_WINE}" "MIREBOLT_VERSION=${PROJECT_VERSION}"
             "MIREBOLT_WINDOWS_ZIP=${packages}/${package_name}.zip"
             "MIREBOLT_WINDOWS_INSTALLER=${packages}/${package_name}.exe")
