; The Windows installer of Quorbel: a 64-bit Unicode installer in Chinese that puts the
; program folder into Program Files\Quorbel, with shortcuts and an entry in Windows'
; list of installed apps, and an uninstaller that removes exactly that again.
; tools/windows/make-installer.sh builds it (makensis /INPUTCHARSET UTF8) with:
;   VERSION      the program's four-part version, 1.5.4.0
;   PROGRAM_DIR  the program folder (tools/windows/deploy.sh)
;   FILES_NSH    the folder's files as File commands, folder by folder
;   UNFILES_NSH  the same files as Delete commands, then their subfolders as RMDir
;   OUT_FILE     the installer to write
; "/S" installs or uninstalls silently; the user's cache in %LOCALAPPDATA%\Quorbel stays.

Unicode true
Target amd64-unicode
SetCompressor /SOLID /FINAL lzma
SetCompressorDictSize 32
ManifestDPIAware true
ManifestSupportedOS Win10
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Quorbel"
!define PRODUCT_NAME "Quorbel 缩水工具"
!define PUBLISHER "Quorbel 开发者"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorbel"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "Quorbel.lnk"

Name "${PRODUCT_NAME}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\Quorbel"
BrandingText "${PRODUCT_NAME} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

; The installer's own version resource, as Explorer shows it.
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "© 2026 ${PUBLISHER}，GNU GPL 第 3 版或更新版本"

!define MUI_ICON "${__FILEDIR__}/../../src/app/windows/quorbel.ico"
!define MUI_UNICON "${__FILEDIR__}/../../src/app/windows/quorbel.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PROGRAM_DIR}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

; Shortcuts for every user, as the program folder is the machine's.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Quorbel" SecProgram
  SectionIn RO
  ; An earlier installation goes first, by its own uninstaller, so that this one's
  ; uninstaller again removes exactly what is there.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
    Delete "$INSTDIR\${UNINSTALLER}"
  ${EndIf}

  !include "${FILES_NSH}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\quorbel.exe" "" "$INSTDIR\quorbel.exe" 0 \
    SW_SHOWNORMAL "" "${PRODUCT_NAME}"
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\quorbel.exe" "" "$INSTDIR\quorbel.exe" 0 \
    SW_SHOWNORMAL "" "${PRODUCT_NAME}"

  ; The 64-bit view, where a 64-bit program's entry belongs.
  SetRegView 64
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorbel.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the list of installed apps expects.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  SetRegView 64
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  !include "${UNFILES_NSH}"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: files the installer did not put there stay.
  RMDir "$INSTDIR"
SectionEnd
