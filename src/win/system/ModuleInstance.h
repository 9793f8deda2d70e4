#pragma once
// The module whose resources and window classes the program uses: the program file itself.
// Every layer asks for it here, so none needs the application object to create a window.

#include <windows.h>

inline HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

// The program's icon drawn for the system's small or large icon size (not shrunk from another
// size); the caller owns it.
inline HICON LoadProgramIcon(bool small) {
  return static_cast<HICON>(LoadImageA(ModuleInstance(), "MAINICON", IMAGE_ICON,
                                       GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                       GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON), 0));
}
