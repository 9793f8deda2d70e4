#pragma once
// Hidden utility windows for non-visual components: a window of no size that is never shown
// and hands every message it gets to a function (or a member function) of its owner. It is a
// top-level window, so broadcasts such as the shell's "TaskbarCreated" reach it.

#include <windows.h>

#include <functional>

#include "win/system/Handles.h"

// A window message as the handler gets it; the handler sets Result (0 when it does not).
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

using TWndMethod = std::function<void(TMessage& Message)>;

// Creates the hidden window; its messages go to `Method` from then on. Raises EOSError when
// the window cannot be created.
HWND AllocateHWnd(TWndMethod Method);

// The same with a member function, e.g. AllocateHWnd(this, &TMyComponent::WndProc); a
// virtual member is called virtually.
template <typename T>
HWND AllocateHWnd(T* Object, void (T::*Method)(TMessage&)) {
  return AllocateHWnd([Object, Method](TMessage& Message) { (Object->*Method)(Message); });
}

// Destroys a window made by AllocateHWnd; its function is not called any more. Safe to call
// from inside that function. A null handle is ignored.
void DeallocateHWnd(HWND Window);

namespace handle_traits {
struct UtilityWindow {
  using Handle = HWND;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DeallocateHWnd(h); }
};
}  // namespace handle_traits

// Owns a window made by AllocateHWnd.
using UniqueUtilityWindow = UniqueHandle<handle_traits::UtilityWindow>;
