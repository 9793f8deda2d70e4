; The setup program of Solvanta Tapestrel, in Russian: the program and its help into a folder
; of the user's choice (C:\Program Files\Solvanta\ at first), a Start menu entry, an uninstall
; entry, and the uninstaller. The build hands makensis (see installer/CMakeLists.txt):
;   KORVEX_EXE           the program file to install
;   KORVEX_HELP          the compiled help, installed beside it
;   KORVEX_ICON          the program's icon
;   KORVEX_SIDE_PICTURE  the picture of the first and last pages (tools/art/art_setup.py)
;   KORVEX_VERSION       the four numbers of the version, as the program's version information has them
;   KORVEX_VERSION_TEXT  the version as the user reads it
;   KORVEX_SETUP_FILE    where the setup program goes
; and the names the program itself uses (CMakeLists.txt gives them to both):
;   KORVEX_PROGRAM_FILE      the program file's name
;   KORVEX_APP_WINDOW_CLASS  the class of its application window, by which a running copy is found
;   KORVEX_APP_TITLE         that window's title
;   KORVEX_SETTINGS_KEY      its settings key under HKEY_CURRENT_USER
;   KORVEX_LIST_FILE         the list file it keeps beside itself
;   KORVEX_PRODUCT_NAME      the product's name, which names its start-up shortcut too
;   KORVEX_HELP_FILE_NAME    the name of its help file beside it

Unicode true
ManifestDPIAware true
; Program Files and the uninstall entry of the machine need an administrator.
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define PRODUCT "${KORVEX_PRODUCT_NAME}"
!define PUBLISHER "Solvanta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHELL_FOLDERS_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
!define SHORTCUT "${PRODUCT}.lnk"
!define STARTUP_SHORTCUT "${KORVEX_PRODUCT_NAME}.lnk"
!define UNINSTALLER "uninstall.exe"
; How long a copy asked to close may take to save its list and settings before the user is asked.
!define CLOSE_WAIT_MS 20000
!define SYNCHRONIZE 0x00100000
!define PROCESS_QUERY_LIMITED_INFORMATION 0x1000

Name "${PRODUCT}"
OutFile "${KORVEX_SETUP_FILE}"
InstallDir "$PROGRAMFILES\Solvanta"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${KORVEX_VERSION_TEXT}"

!define MUI_ICON "${KORVEX_ICON}"
!define MUI_UNICON "${KORVEX_ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${KORVEX_SIDE_PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${KORVEX_SIDE_PICTURE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "Установка ${PRODUCT} ${KORVEX_VERSION_TEXT}"
!define MUI_WELCOMEPAGE_TEXT "Эта программа установит ${PRODUCT} ${KORVEX_VERSION_TEXT} на ваш компьютер.$\r$\n$\r$\nЕсли ${PRODUCT} уже работает, установка сама закроет её, как это делает команда «Выход»: список картинок и настройки сохранятся.$\r$\n$\r$\nНажмите кнопку «Далее» для продолжения."
!define MUI_FINISHPAGE_TITLE "Установка ${PRODUCT} завершена"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgramAsTheUser
!define MUI_FINISHPAGE_RUN_TEXT "Запустить ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.KeepPageShow un.KeepPageLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${KORVEX_VERSION}"
VIFileVersion "${KORVEX_VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${KORVEX_VERSION_TEXT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${KORVEX_VERSION_TEXT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "Автор: команда Solvanta, 2000"

; Ends every running copy of the program through its own close sequence, as a close of its
; application window does, so that it saves its list and settings; waits for each to end. A
; copy that does not end is never killed: the user closes it and retries, or the setup stops
; (in silent mode at once).
; Whether the setup closed a running copy: a silent update starts it again at its end.
Var ClosedRunningCopy

!macro CLOSE_RUNNING_COPIES un
Function ${un}CloseRunningCopies
  StrCpy $1 0
  next_window:
    ; A running copy is known by its application window and by its program file.
    FindWindow $0 "${KORVEX_APP_WINDOW_CLASS}" "${KORVEX_APP_TITLE}" 0 $1
    ${If} $0 = 0
      Return
    ${EndIf}
    StrCpy $1 $0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2) i'
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}|${PROCESS_QUERY_LIMITED_INFORMATION}, i 0, i r2) p .r3'
    ${If} $3 P= 0
      Goto next_window
    ${EndIf}
    ; Another program's window of the same class and title is left alone.
    System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN}) i .r5'
    ${GetFileName} $4 $5
    ${If} $5 != "${KORVEX_PROGRAM_FILE}"
      System::Call 'kernel32::CloseHandle(p r3)'
      Goto next_window
    ${EndIf}
    DetailPrint "Закрытие работающей программы ${PRODUCT}..."
  ask_to_close:
    System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
    System::Call 'kernel32::WaitForSingleObject(p r3, i ${CLOSE_WAIT_MS}) i .r5'
    ${If} $5 <> 0
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Программа ${PRODUCT} не закрылась.$\r$\nЗакройте её («Выход» в меню её значка) и нажмите «Повтор»." /SD IDCANCEL IDRETRY ask_to_close
      System::Call 'kernel32::CloseHandle(p r3)'
      Abort "Программа ${PRODUCT} не закрылась."
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r3)'
    StrCpy $ClosedRunningCopy 1
    ; That window is gone: the search starts over.
    StrCpy $1 0
    Goto next_window
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COPIES ""
!insertmacro CLOSE_RUNNING_COPIES "un."

; The setup runs as the administrator; the program is started as the user who ran it, as the
; user's desktop starts a program: the shell of the desktop (explorer.exe hands the file to the
; desktop's own instance, which runs as that user). A copy started by the elevated setup would
; write its list into the real program folder and its start-up shortcut into the
; administrator's Startup folder, and each later start by the user would find neither.
Function StartProgramAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${KORVEX_PROGRAM_FILE}"'
FunctionEnd

Function .onInstSuccess
  ${If} ${Silent}
  ${AndIf} $ClosedRunningCopy == 1
    Call StartProgramAsTheUser
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  Call CloseRunningCopies
  ; The list file beside the program is the user's: it is never written here.
  File "/oname=${KORVEX_PROGRAM_FILE}" "${KORVEX_EXE}"
  File "/oname=${KORVEX_HELP_FILE_NAME}" "${KORVEX_HELP}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${KORVEX_PROGRAM_FILE}" "" "$INSTDIR\${KORVEX_PROGRAM_FILE}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${KORVEX_VERSION_TEXT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${KORVEX_PROGRAM_FILE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  ; The silent uninstall runs in place: without _?= the uninstaller would start a copy of itself
  ; and end at once with 0, before anything is removed and whatever the copy met.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; What the user keeps: the picture list and the settings, both ticked to stay unless the user
; clears them (a silent uninstall keeps both).
Var KeepList
Var KeepSettings
Var KeepListBox
Var KeepSettingsBox

; The uninstaller's file, as it was when this process started: its time of last change. A file
; of that name with another time is a new setup's.
!macro UNINSTALLER_STAMP out
  ${GetTime} "$INSTDIR\${UNINSTALLER}" "M" $R0 $R1 $R2 $R3 $R4 $R5 $R6
  StrCpy ${out} "$R2$R1$R0$R4$R5$R6"
!macroend

Function un.onInit
  StrCpy $KeepList ${BST_CHECKED}
  StrCpy $KeepSettings ${BST_CHECKED}
  ; /REMOVE=process:stamp: this is the copy that removes the uninstaller of that process.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVE=" $1
  ${IfNot} ${Errors}
    SetSilent silent
    ${WordFind} $1 ":" "+1" $2
    ${WordFind} $1 ":" "+2" $3
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r2) p .r4'
    ${If} $4 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r4, i ${CLOSE_WAIT_MS}) i .r5'
      System::Call 'kernel32::CloseHandle(p r4)'
    ${EndIf}
    !insertmacro UNINSTALLER_STAMP $5
    ${If} $5 == $3
      Delete "$INSTDIR\${UNINSTALLER}"
      RMDir "$INSTDIR"
    ${EndIf}
    ; This copy goes at the next start of Windows, with no question to the user.
    Delete /REBOOTOK "$EXEPATH"
    SetRebootFlag false
    Quit
  ${EndIf}
FunctionEnd

Function un.RemoveThisUninstallerAfterItsEnd
  GetTempFileName $0
  CopyFiles /SILENT "$EXEPATH" $0
  !insertmacro UNINSTALLER_STAMP $1
  System::Call 'kernel32::GetCurrentProcessId() i .r2'
  Exec '"$0" /REMOVE=$2:$1 _?=$INSTDIR'
FunctionEnd

Function un.KeepPageShow
  !insertmacro MUI_HEADER_TEXT "Данные пользователя" "Что оставить на компьютере после удаления программы."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Оставленные список картинок и настройки снова будут у программы, если её установить ещё раз. Текущие обои рабочего стола остаются."
  Pop $0
  ${NSD_CreateCheckbox} 0 34u 100% 12u "Оставить список картинок (${KORVEX_LIST_FILE})"
  Pop $KeepListBox
  ${NSD_SetState} $KeepListBox $KeepList
  ${NSD_CreateCheckbox} 0 52u 100% 12u "Оставить настройки программы"
  Pop $KeepSettingsBox
  ${NSD_SetState} $KeepSettingsBox $KeepSettings
  nsDialogs::Show
FunctionEnd

Function un.KeepPageLeave
  ${NSD_GetState} $KeepListBox $KeepList
  ${NSD_GetState} $KeepSettingsBox $KeepSettings
FunctionEnd

Section "Uninstall"
  ; The close sequence may write the start-up shortcut: the program ends before anything goes.
  Call un.CloseRunningCopies
  Delete "$INSTDIR\${KORVEX_PROGRAM_FILE}"
  Delete "$INSTDIR\${KORVEX_HELP_FILE_NAME}"
  ${If} $KeepList <> ${BST_CHECKED}
    Delete "$INSTDIR\${KORVEX_LIST_FILE}"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ; Run in place, the uninstaller cannot delete its own file while it runs: a copy of it in the
    ; temporary folder does, once this process has ended (see un.onInit).
    Call un.RemoveThisUninstallerAfterItsEnd
  ${EndIf}
  ; A folder still holding the kept list, or files of the user's, stays.
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\${SHORTCUT}"
  ; The start-up shortcut lies where the program writes it: the user's Startup folder as the
  ; shell folders key names it.
  ReadRegStr $0 HKCU "${SHELL_FOLDERS_KEY}" "StartUp"
  ${If} $0 != ""
    Delete "$0\${STARTUP_SHORTCUT}"
  ${EndIf}

  ${If} $KeepSettings <> ${BST_CHECKED}
    DeleteRegKey HKCU "${KORVEX_SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Solvanta"
  ${EndIf}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
