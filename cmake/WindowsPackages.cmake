# SPDX-License-Identifier: MIT
# What a Windows player downloads: a portable zip of the program folder, and an installer that installs it for
# every user of the machine, with a Start-menu entry and an uninstaller. `cpack` in the Windows build makes both.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Mirebolt)
set(CPACK_PACKAGE_VENDOR "The Mirebolt project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "Mirebolt-${PROJECT_VERSION}-windows-x64") # also the folder the zip unpacks into
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirebolt)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mirebolt) # one for every version, so that a newer one replaces it
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON) # MinGW's and Qt's libraries come with their debugging symbols

set(CPACK_PACKAGE_EXECUTABLES mirebolt Mirebolt) # the Start-menu entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .) # the program lies in the folder itself, as in the zip, not in bin
set(CPACK_NSIS_MUI_FINISHPAGE_RUN mirebolt.exe) # the last page offers to start it
# A 64-bit installer for a 64-bit program: it installs into the 64-bit Program Files and needs no 32-bit layer,
# which a 64-bit Wine lacks.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_DISPLAY_NAME Mirebolt)
set(CPACK_NSIS_PACKAGE_NAME Mirebolt) # the installer's title, and the Start-menu folder's name
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/mirebolt.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/mirebolt.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME mirebolt.exe)
set(CPACK_NSIS_CONTACT "${MIREBOLT_CONTACT}")
# An older version is uninstalled first, so that no file of it stays behind.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
include(CPack)
