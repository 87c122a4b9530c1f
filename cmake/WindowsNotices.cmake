# SPDX-License-Identifier: MIT
# The notices that travel with the Windows program, in its folder: its own licence; Qt's, the LGPL with the GPL it
# builds on, a note on which Qt this is and how to build it again, and the notices of the third-party code built
# into it; and the MinGW run-time libraries' own copyright files, as the toolchain ships them.
function(mirebolt_install_windows_notices program_dir)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${program_dir} RENAME LICENSE.txt)
    set(notices ${program_dir}/licenses)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/Qt-LGPL-3.txt ${PROJECT_SOURCE_DIR}/packaging/windows/GPL-3.txt
            DESTINATION ${notices})

    # Built here, on Debian, Qt comes from Debian's own source of it (scripts/windows-qt).
    find_program(MIREBOLT_DPKG_QUERY dpkg-query)
    if(MIREBOLT_DPKG_QUERY)
        execute_process(COMMAND ${MIREBOLT_DPKG_QUERY} -W -f=\${source:Version} qt6-base-dev
                        OUTPUT_VARIABLE debian_version RESULT_VARIABLE missing)
    endif()
    if(MIREBOLT_DPKG_QUERY AND NOT missing)
        set(MIREBOLT_QT_ORIGIN "They were built from Debian's source package of Qt, qt6-base ${debian_version}, \
with Debian's patches applied, by scripts/windows-qt in Mirebolt's source package, which lists the build's \
settings. Run that script on Debian 12 to build them again. The source alone comes with \
`apt-get source qt6-base=${debian_version}` on Debian 12.")
    else()
        set(MIREBOLT_QT_ORIGIN "Qt's source is at https://download.qt.io/archive/qt/.")
    endif()
    # The Qt that scripts/windows-qt builds records the third-party code in it; another Qt may not.
    set(third_party ${QT6_INSTALL_PREFIX}/third-party)
    if(IS_DIRECTORY ${third_party})
        install(DIRECTORY ${third_party}/ DESTINATION ${notices}/Qt-third-party)
        set(MIREBOLT_QT_THIRD_PARTY "The code of other projects that these libraries hold comes with its notices \
in Qt-third-party, one for each project, as Qt's source names them.")
    else()
        message(WARNING "This Qt keeps no record of the third-party code built into it (${third_party}, which \
scripts/windows-qt writes): the Windows packages will lack those notices.")
        set(MIREBOLT_QT_THIRD_PARTY "")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Qt.txt.in ${CMAKE_CURRENT_BINARY_DIR}/Qt.txt @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Qt.txt DESTINATION ${notices})

    # (Debian's packages of the libraries: libstdc++ and libgcc, and winpthreads)
    set(libstdcxx_notice /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright)
    set(winpthreads_notice /usr/share/doc/mingw-w64-x86-64-dev/copyright)
    if(MINGW AND EXISTS ${libstdcxx_notice} AND EXISTS ${winpthreads_notice})
        install(FILES ${libstdcxx_notice} DESTINATION ${notices} RENAME MinGW-libstdc++-libgcc.txt)
        install(FILES ${winpthreads_notice} DESTINATION ${notices} RENAME MinGW-winpthreads.txt)
    endif()
endfunction()
