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
set(CPACK_MIREBOLT_RELEASE_EPOCH ${MIREBOLT_RELEASE_EPOCH})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageSameBytes.cmake)

set(CPACK_PACKAGE_EXECUTABLES mirebolt Mirebolt) # the Start-menu entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .) # the program lies in the folder itself, as in the zip, not in bin
set(CPACK_NSIS_MUI_FINISHPAGE_RUN mirebolt.exe) # the last page offers to start it
set(CPACK_VERBATIM_VARIABLES ON) # the installer's script is written as it stands here, backslashes and all
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
string(CONCAT CPACK_NSIS_DEFINES
    # A 64-bit installer for a 64-bit program: it installs into the 64-bit Program Files and needs no 32-bit
    # layer, which a 64-bit Wine lacks.
    "Target amd64-unicode\n"
    # The installer keeps no file's time (its own options page's is the time of the build), so that two builds of
    # one release give the same bytes; installed files take the time they are installed at.
    "SetDateSave off\n"
    "!include FileFunc.nsh\n"
    "!define MIREBOLT_UNINSTALL_KEY \"${uninstall_key}\"\n"
    "!include \"${PROJECT_SOURCE_DIR}/packaging/windows/update.nsh\"\n"
    # The installer's own Properties name it and its version.
    "VIProductVersion ${PROJECT_VERSION}.0\n"
    "VIAddVersionKey ProductName Mirebolt\n"
    "VIAddVersionKey CompanyName \"${CPACK_PACKAGE_VENDOR}\"\n"
    "VIAddVersionKey FileDescription \"Mirebolt ${PROJECT_VERSION} installer\"\n"
    "VIAddVersionKey FileVersion ${PROJECT_VERSION}\n"
    "VIAddVersionKey ProductVersion ${PROJECT_VERSION}\n"
    "VIAddVersionKey LegalCopyright \"MIT licence\"\n"
    # Nothing of the vendor stays in the registry once its last program is gone.
    "Function un.onUninstSuccess\n"
    "  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"\n"
    "FunctionEnd\n"
    # The last page offers a desktop shortcut, which is not made unasked (nor by a silent install).
    "!define MUI_FINISHPAGE_SHOWREADME \"\"\n"
    "!define MUI_FINISHPAGE_SHOWREADME_TEXT \"Create a &desktop shortcut\"\n"
    "!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED\n"
    "!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut\n"
    "Function CreateDesktopShortcut\n"
    "  CreateShortCut \"$DESKTOP\\Mirebolt.lnk\" \"$INSTDIR\\mirebolt.exe\"\n"
    "FunctionEnd\n"
    # Before its first page, an installer older than the installed version asks whether to go back to it; a
    # silent one goes through, as it is told.
    "!include WordFunc.nsh\n"
    "!define MUI_PAGE_CUSTOMFUNCTION_PRE AskBeforeDowngrade\n"
    "Function AskBeforeDowngrade\n"
    "  ReadRegStr $0 HKLM \"${uninstall_key}\" DisplayVersion\n"
    "  StrCmp $0 \"\" same_or_newer\n"
    "  \${VersionCompare} $0 ${PROJECT_VERSION} $1\n"
    "  StrCmp $1 1 0 same_or_newer\n"
    "  MessageBox MB_YESNO|MB_ICONQUESTION \"Mirebolt $0, a newer version, is installed.$\\n$\\n"
    "Do you want to replace it with Mirebolt ${PROJECT_VERSION}?\" IDYES same_or_newer\n"
    "  Quit\n"
    "  same_or_newer:\n"
    "FunctionEnd\n")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# An update replaces the installed version whole, or leaves it as it was, and neither it nor an uninstall goes on
# while the program runs from the folder (packaging/windows/update.nsh). (CPack's own removal of the version
# before asks in the installer's first step, before the question above could be asked, and is not undone.)
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "Call MireboltBeginReplacing\n")
set(CPACK_NSIS_FULL_INSTALL "File /r \"\${INST_DIR}\\*.*\"\nCall MireboltEndReplacing\n")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Push $INSTDIR\nCall un.MireboltWaitUntilClosed\n")
# The list of installed apps gives the size and the folder.
string(CONCAT CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegStr SHCTX \"${uninstall_key}\" InstallLocation \"$INSTDIR\"\n"
    "\${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2\n"
    "IntFmt $0 \"0x%08X\" $0\n"
    "WriteRegDWORD SHCTX \"${uninstall_key}\" EstimatedSize \"$0\"\n")
set(CPACK_NSIS_DISPLAY_NAME Mirebolt)
set(CPACK_NSIS_PACKAGE_NAME Mirebolt) # the installer's title, and the Start-menu folder's name
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/mirebolt.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/mirebolt.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME mirebolt.exe)
set(CPACK_NSIS_CONTACT "${MIREBOLT_CONTACT}")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete \"$DESKTOP\\Mirebolt.lnk\"\n")
include(CPack)
