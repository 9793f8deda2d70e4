#pragma once
// The module whose resources and window classes the program uses: the program file itself.
// Every layer asks for it here, so none needs the application object to create a window.

#include <windows.h>

inline HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }
