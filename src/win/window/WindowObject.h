#pragma once
// The object behind a window of ours lives in the window's user data: stored once, when the
// window is created (a message of its creation brings the object) or when the object takes
// over a window made otherwise, and read back by its window procedure at no cost. One
// procedure template serves every window and hook of ours: it attaches the object, finds it,
// and runs the object's handler through GuardedCall, so no exception crosses into Windows.

#include <windows.h>

#include <type_traits>

#include "win/system/GuardedCall.h"

template <typename T>
T* WindowObject(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

inline void SetWindowObject(HWND window, const void* object) {
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

// A kind of window says how it meets its object and what its procedure answers while it has
// none (before the object arrives, and once the object has let go of it). These are the
// defaults: no message brings the object, which is stored as it stands, and a window without
// one gets the system's default handling.
struct WindowKind {
  using Result = LRESULT;
  static void* ArrivingObject(UINT msg, LPARAM lParam) {
    (void)msg, (void)lParam;
    return nullptr;
  }
  template <typename T>
  static void Attach(T& object, HWND window) {
    SetWindowObject(window, &object);
  }
  static Result Unattached(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, msg, wParam, lParam);
  }
};

// A window that its object takes over once it exists (with SetWindowObject).
struct TakenOverWindow : WindowKind {};

// A window created for its object: the object is the last argument of CreateWindowEx, which
// WM_NCCREATE brings. `AttachMember`, when given, is the object's own way of taking its window
// (it stores the object as well); without it the object is only stored.
template <auto AttachMember = nullptr>
struct CreatedWindow : WindowKind {
  static void* ArrivingObject(UINT msg, LPARAM lParam) {
    return msg == WM_NCCREATE ? reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams : nullptr;
  }
  template <typename T>
  static void Attach(T& object, HWND window) {
    if constexpr (std::is_null_pointer_v<decltype(AttachMember)>)
      SetWindowObject(window, &object);
    else
      (object.*AttachMember)(window);
  }
};

// The class a member handler belongs to.
template <typename Member>
struct HandlerClass;
template <typename T, typename R, typename... Args>
struct HandlerClass<R (T::*)(Args...)> {
  using Type = T;
};

// The procedure of a window (or hook) of kind `Kind` whose messages go to `Handler`, a member
// `R T::Handler(HWND, UINT, WPARAM, LPARAM)` of its object. A handler that fails answers 0.
template <auto Handler, typename Kind = TakenOverWindow>
typename Kind::Result CALLBACK ObjectProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  using T = typename HandlerClass<decltype(Handler)>::Type;
  T* object = WindowObject<T>(window);
  if (!object) {
    object = static_cast<T*>(Kind::ArrivingObject(msg, lParam));
    if (!object) return Kind::Unattached(window, msg, wParam, lParam);
    Kind::Attach(*object, window);
  }
  typename Kind::Result result = 0;
  GuardedCall([&] { result = static_cast<typename Kind::Result>((object->*Handler)(window, msg, wParam, lParam)); });
  return result;
}

// Registers a window class of ours once per process: a later call for a name already
// registered changes nothing. The record's size and the module are filled in here.
void RegisterWindowClass(WNDCLASSEXA description);
