; SPDX-License-Identifier: MIT
; An update replaces the installed version whole, or leaves it as it was.
;
; A running program holds its files, so the installer and the uninstaller first wait until none runs from the
; folder. The installer then moves everything in the folder aside, into a folder of its own inside it, writes the new
; version into the emptied folder, and only once every file of it is written lets the old version's uninstaller take
; the old one away from where it was put. Whatever fails before that puts the folder back as it was. What the old
; uninstaller leaves (files of the player's own, say) goes back into the folder.

!include LogicLib.nsh

!define MIREBOLT_ASIDE "~replaced" ; where the old version waits while the new one is written

Var MireboltStep ; "" while the folder is as it was or the new version is whole; "moving", then "writing" between
Var MireboltOldUninstaller ; the uninstaller of the version installed before, if any, and its folder
Var MireboltOldFolder

; The installer's own failures to write a file offer Retry and Cancel, never Ignore: an update that goes on without
; a file is not whole.
AllowSkipFiles off

!macro MIREBOLT_RUNNING_CHECK un
; 1 if a program runs from the folder on the stack, else 0. Windows lets nobody write a running program's exe, so
; this finds any version, old or new, with no help from the program itself; an exe that is only read-only is refused
; otherwise (access denied), and is no running program.
Function ${un}MireboltRunsFrom
    Exch $0
    Push $1
    Push $2
    Push $3
    Push $4
    StrCpy $4 0
    FindFirst $1 $2 "$0\*.exe"
    ${DoWhile} $2 != ""
        ${If} "$0\$2" == $EXEPATH ; (an uninstaller run where it lies, as by an update)
            FindNext $1 $2
            ${Continue}
        ${EndIf}
        System::Call 'kernel32::CreateFileW(w "$0\$2", i 0x40000000, i 7, p 0, i 3, i 0, p 0) p .r3 ?e'
        Pop $2 ; the last error
        ${If} $3 = -1
            ${If} $2 = 32 ; ERROR_SHARING_VIOLATION
                StrCpy $4 1
            ${EndIf}
        ${Else}
            System::Call 'kernel32::CloseHandle(p r3)'
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
    StrCpy $0 $4
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Returns once no program runs from the folder on the stack; if the player (or a silent run) cancels, the run ends
; there, with nothing changed.
Function ${un}MireboltWaitUntilClosed
    Exch $0
    Push $1
    ${Do}
        Push $0
        Call ${un}MireboltRunsFrom
        Pop $1
        ${If} $1 = 0
            ${ExitDo}
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Mirebolt is running. Close it, then choose Retry." /SD IDCANCEL IDCANCEL`
            SetErrorLevel 2 ; (as an aborted install's)
            Quit
        ${EndIf}
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro MIREBOLT_RUNNING_CHECK ""
!insertmacro MIREBOLT_RUNNING_CHECK "un."

; The name of an entry of the folder on the stack, other than the folder the old version is put aside in, or "".
Function MireboltAnEntryOf
    Exch $0
    Push $1
    Push $2
    FindFirst $1 $2 "$0\*"
    ${DoWhile} $2 != ""
        ${If} $2 != "."
        ${AndIf} $2 != ".."
        ${AndIf} $2 != "${MIREBOLT_ASIDE}"
            ${ExitDo}
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
    StrCpy $0 $2
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Where the version installed before is, from its entry in the list of installed apps.
Function MireboltFindOldVersion
    ReadRegStr $MireboltOldUninstaller HKLM "${MIREBOLT_UNINSTALL_KEY}" UninstallString
    StrCpy $MireboltOldFolder ""
    ${If} $MireboltOldUninstaller != ""
        StrCpy $MireboltOldUninstaller $MireboltOldUninstaller -1 1 ; without its quotes
        ${GetParent} $MireboltOldUninstaller $MireboltOldFolder
    ${EndIf}
FunctionEnd

; Before anything is changed: no program runs from the folder, nor from the old version's, and every entry of the
; folder is moved aside. A move that fails puts back those made and ends the run.
Function MireboltBeginReplacing
    Call MireboltFindOldVersion
    Push $INSTDIR
    Call MireboltWaitUntilClosed
    ${If} $MireboltOldFolder != ""
    ${AndIf} $MireboltOldFolder != $INSTDIR
        Push $MireboltOldFolder
        Call MireboltWaitUntilClosed
    ${EndIf}
    StrCpy $MireboltStep moving
    CreateDirectory "$INSTDIR\${MIREBOLT_ASIDE}"
    ${Do}
        Push $INSTDIR
        Call MireboltAnEntryOf
        Pop $0
        ${If} $0 == ""
            ${ExitDo}
        ${EndIf}
        ClearErrors
        Rename "$INSTDIR\$0" "$INSTDIR\${MIREBOLT_ASIDE}\$0"
        ${If} ${Errors}
            MessageBox MB_OK|MB_ICONSTOP "Mirebolt could not be updated: another program is using $INSTDIR\$0.$\n$\nThe installed version is left as it was." /SD IDOK
            Abort
        ${EndIf}
    ${Loop}
    StrCpy $MireboltStep writing
FunctionEnd

; Moves every entry of the aside folder back into the folder, but for those that the folder has again; empties go.
Function MireboltPutBack
    Push $0
    Push $1
    Push $2
    ${Do} ; (until a round moves nothing: a folder being changed may be listed short)
        StrCpy $2 0
        FindFirst $1 $0 "$INSTDIR\${MIREBOLT_ASIDE}\*"
        ${DoWhile} $0 != ""
            ${If} $0 != "."
            ${AndIf} $0 != ".."
                ClearErrors
                Rename "$INSTDIR\${MIREBOLT_ASIDE}\$0" "$INSTDIR\$0"
                ${IfNot} ${Errors}
                    StrCpy $2 1
                ${EndIf}
            ${EndIf}
            FindNext $1 $0
        ${Loop}
        FindClose $1
    ${LoopUntil} $2 = 0
    RMDir "$INSTDIR\${MIREBOLT_ASIDE}"
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; Once every file of the new version is written, the old version's uninstaller takes away the old one: its files,
; its shortcuts and its registration, which the new version then writes anew.
Function MireboltEndReplacing
    StrCpy $MireboltStep ""
    ${If} $MireboltOldFolder == $INSTDIR
        ${GetFileName} $MireboltOldUninstaller $0
        StrCpy $MireboltOldFolder "$INSTDIR\${MIREBOLT_ASIDE}"
        StrCpy $MireboltOldUninstaller "$MireboltOldFolder\$0"
    ${EndIf}
    ${If} ${FileExists} $MireboltOldUninstaller
        ExecWait '"$MireboltOldUninstaller" /S _?=$MireboltOldFolder'
    ${EndIf}
    Call MireboltPutBack
FunctionEnd

; A run that fails midway, or is cancelled, puts the folder back as it was: what is written of the new version goes,
; and the old one comes back.
Function .onInstFailed
    ${If} $MireboltStep == writing
        ${Do}
            Push $INSTDIR
            Call MireboltAnEntryOf
            Pop $0
            ${If} $0 == ""
                ${ExitDo}
            ${EndIf}
            ClearErrors
            ${If} ${FileExists} "$INSTDIR\$0\*.*"
                RMDir /r "$INSTDIR\$0"
            ${Else}
                Delete "$INSTDIR\$0"
            ${EndIf}
            ${If} ${Errors}
                ${ExitDo}
            ${EndIf}
        ${Loop}
    ${EndIf}
    ${If} $MireboltStep != ""
        Call MireboltPutBack
    ${EndIf}
    RMDir $INSTDIR ; made by this run, for nothing
FunctionEnd
