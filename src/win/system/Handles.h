/*
 * Ties each resource to a C++ object whose destructor gives it back. UniqueHandle holds the
 * ownership logic once, and a small traits struct per kind supplies the handle type, the value
 * that means none and the closing call. The window DC, paint and selection scopes pair a begin
 * call with its end call and can be neither copied nor moved. ComPtr follows the same pattern with
 * Release in place of a close.
 */
#pragma once
// Move-only owners for Win32 handles and COM interfaces: every handle the program opens is
// closed on every path out of the scope that opened it.

#include <windows.h>
#include <objbase.h>

#include <utility>

// Invalid() must be the value the creating call returns on failure, because the bool test compares
// against it and Close is skipped for it.
template <typename Traits>
class UniqueHandle {
public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : FHandle(handle) {}
  ~UniqueHandle() { Reset(); }

  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : FHandle(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    // The source is emptied before the old handle here is closed, so two owners never hold one
    // handle.
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Handle Get() const noexcept { return FHandle; }
  explicit operator bool() const noexcept { return FHandle != Traits::Invalid(); }
  // Gives the handle up without closing it; the caller must close it or pass it on.
  Handle Release() noexcept { return std::exchange(FHandle, Traits::Invalid()); }
  void Reset(Handle handle = Traits::Invalid()) noexcept {
    // The new value is stored before the old one is closed. Do not pass the handle already held:
    // it would be closed and kept.
    const Handle old = std::exchange(FHandle, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // For out-parameters: releases the current handle and gives the slot to fill.
  Handle* Put() noexcept {
    // The called function overwrites the slot, so a handle still in it would leak.
    Reset();
    return &FHandle;
  }

private:
  Handle FHandle = Traits::Invalid();
};

namespace handle_traits {
struct Key {
  using Handle = HKEY;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { RegCloseKey(h); }
};
// For calls that return null on failure, such as CreateEventW. CreateFileW returns
// INVALID_HANDLE_VALUE instead and needs File, or a failed open would test as valid.
struct Kernel {
  using Handle = HANDLE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { CloseHandle(h); }
};
struct File {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { CloseHandle(h); }
};
// For DCs from CreateCompatibleDC; one from GetDC needs ReleaseDC, as UniqueWindowDc does.
struct MemoryDc {
  using Handle = HDC;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DeleteDC(h); }
};
// DeleteObject fails while the object is selected into a DC. A TSelectObjectScope declared after
// the owner ends first and so deselects it in time.
template <typename T>
struct GdiObject {
  using Handle = T;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DeleteObject(h); }
};
// Not for shared icons such as those from LoadIcon, which must not be destroyed.
struct Icon {
  using Handle = HICON;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DestroyIcon(h); }
};
// A menu assigned to a window is destroyed with that window, so Release it after assigning.
struct Menu {
  using Handle = HMENU;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DestroyMenu(h); }
};
// DestroyWindow works only on the thread that created the window, so the owner must end there.
struct Window {
  using Handle = HWND;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DestroyWindow(h); }
};
struct EnhMetafile {
  using Handle = HENHMETAFILE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DeleteEnhMetaFile(h); }
};
struct Metafile {
  using Handle = HMETAFILE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { DeleteMetaFile(h); }
};
// Once SetClipboardData succeeds the system owns the memory; Release it then.
struct GlobalMemory {
  using Handle = HGLOBAL;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { GlobalFree(h); }
};
}  // namespace handle_traits

using UniqueHKey = UniqueHandle<handle_traits::Key>;
using UniqueKernelHandle = UniqueHandle<handle_traits::Kernel>;
using UniqueFile = UniqueHandle<handle_traits::File>;
using UniqueMemoryDc = UniqueHandle<handle_traits::MemoryDc>;
using UniqueHBitmap = UniqueHandle<handle_traits::GdiObject<HBITMAP>>;
using UniqueHBrush = UniqueHandle<handle_traits::GdiObject<HBRUSH>>;
using UniqueHFont = UniqueHandle<handle_traits::GdiObject<HFONT>>;
using UniqueHIcon = UniqueHandle<handle_traits::Icon>;
using UniqueHMenu = UniqueHandle<handle_traits::Menu>;
using UniqueHWnd = UniqueHandle<handle_traits::Window>;
using UniqueHEnhMetafile = UniqueHandle<handle_traits::EnhMetafile>;
using UniqueHMetafile = UniqueHandle<handle_traits::Metafile>;
using UniqueHGlobal = UniqueHandle<handle_traits::GlobalMemory>;

// A window's device context, released to its window.
class UniqueWindowDc {
public:
  // A null window gives the DC of the screen, and ReleaseDC later gets the same null.
  explicit UniqueWindowDc(HWND window) : FWindow(window), FDc(GetDC(window)) {}
  ~UniqueWindowDc() {
    if (FDc) ReleaseDC(FWindow, FDc);
  }
  UniqueWindowDc(const UniqueWindowDc&) = delete;
  UniqueWindowDc& operator=(const UniqueWindowDc&) = delete;
  HDC Get() const { return FDc; }
  explicit operator bool() const { return FDc != nullptr; }

private:
  HWND FWindow;
  HDC FDc;
};

// BeginPaint/EndPaint as a scope.
class TPaintScope {
public:
  // Only for use while handling WM_PAINT. FPaint is kept because EndPaint needs the structure
  // BeginPaint filled.
  explicit TPaintScope(HWND window) : FWindow(window) { FDc = BeginPaint(window, &FPaint); }
  ~TPaintScope() { EndPaint(FWindow, &FPaint); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  HDC Dc() const { return FDc; }

private:
  HWND FWindow;
  PAINTSTRUCT FPaint{};
  HDC FDc = nullptr;
};

// Selects a GDI object into a DC for the scope and puts the old one back.
class TSelectObjectScope {
public:
  TSelectObjectScope(HDC dc, HGDIOBJ object) : FDc(dc), FOld(SelectObject(dc, object)) {}
  ~TSelectObjectScope() {
    // Null or HGDI_ERROR means the selection failed, so there is nothing to put back. The DC must
    // outlive this scope.
    if (FOld && FOld != HGDI_ERROR) SelectObject(FDc, FOld);
  }
  TSelectObjectScope(const TSelectObjectScope&) = delete;
  TSelectObjectScope& operator=(const TSelectObjectScope&) = delete;

private:
  HDC FDc;
  HGDIOBJ FOld;
};

// A COM interface pointer that releases on every exit.
template <typename T>
class ComPtr {
public:
  ComPtr() noexcept = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  // The reference changes hands, so its count is unchanged.
  ComPtr(ComPtr&& other) noexcept : FPointer(std::exchange(other.FPointer, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    // Without this test a self-move would release the object and end up null.
    if (this != &other) {
      Reset();
      FPointer = std::exchange(other.FPointer, nullptr);
    }
    return *this;
  }

  T* Get() const noexcept { return FPointer; }
  T* operator->() const noexcept { return FPointer; }
  explicit operator bool() const noexcept { return FPointer != nullptr; }
  void Reset() noexcept {
    // The member is cleared before Release runs, so code reached from Release cannot release it
    // twice.
    if (FPointer) std::exchange(FPointer, nullptr)->Release();
  }
  T** Put() noexcept {
    Reset();
    return &FPointer;
  }
  void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

  // QueryInterface into another smart pointer; returns the HRESULT.
  template <typename U>
  HRESULT As(ComPtr<U>& other) const noexcept {
    // The pointer must not be null here. Whatever other held is released first, even if the query
    // then fails; on success it owns a reference of its own.
    return FPointer->QueryInterface(__uuidof(U), other.PutVoid());
  }

private:
  T* FPointer = nullptr;
};
