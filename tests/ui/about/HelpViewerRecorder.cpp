/*
 * Notes the help requests that reach a hidden window under the viewer's class name. The
 * constructor makes the window and ties the object to it; the window procedure then unpacks each
 * message into the object's list. Requests arrive only while the thread that made the recorder
 * handles messages.
 */
#include "HelpViewerRecorder.h"

#include <cstring>

namespace {
// The request as WinHelpA packs it: its size, the command, the data, then where the file
// name lies, counted from the start.
#pragma pack(push, 1)
struct PackedRequest {
  WORD Size;
  WORD Command;
  LONG Data;
  LONG Reserved;
  WORD FileOffset;
  WORD DataOffset;
};
#pragma pack(pop)
const char kViewerClass[] = "MS_WINHELP";
const ULONG_PTR kWinHelpSignature = 0xA1DE505;
}  // namespace

HelpViewerRecorder::HelpViewerRecorder() {
  // Runs once per process, since registering the same class name again would fail; later recorders
  // reuse the class.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kViewerClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  FWindow.Reset(
      CreateWindowA(kViewerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  // Messages sent during creation come before this pointer is set, so the procedure finds null and
  // leaves them to the default handling.
  SetWindowLongPtrA(FWindow.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK HelpViewerRecorder::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<HelpViewerRecorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (msg == WM_COPYDATA && self) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (copy->dwData != kWinHelpSignature || copy->cbData < sizeof(PackedRequest)) return FALSE;
    const auto* bytes = static_cast<const char*>(copy->lpData);
    PackedRequest packed;
    std::memcpy(&packed, bytes, sizeof(packed));
    HelpRequest request;
    request.Owner = reinterpret_cast<HWND>(wParam);
    request.Command = packed.Command;
    request.Data = static_cast<ULONG_PTR>(packed.Data);
    // An offset of 0 means no file. The name is read no further than the end of the copied block,
    // even without a closing zero.
    request.HasFile = packed.FileOffset != 0 && packed.FileOffset < copy->cbData;
    if (request.HasFile) {
      const char* file = bytes + packed.FileOffset;
      request.File.assign(file, strnlen(file, copy->cbData - packed.FileOffset));
    }
    self->FRequests.push_back(request);
    return TRUE;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}
