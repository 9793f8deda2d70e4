#pragma once
// The object behind a window of ours lives in the window's user data: stored once, when the
// window is created (WM_NCCREATE brings the creation parameter) or when the object takes over
// a window made otherwise, and read back by its window procedure at no cost.

#include <windows.h>

template <typename T>
T* WindowObject(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

inline void SetWindowObject(HWND window, const void* object) {
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

// The object a window is being created for: the creation parameter of WM_NCCREATE.
template <typename T>
T* CreationObject(LPARAM lParam) {
  return static_cast<T*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
}
