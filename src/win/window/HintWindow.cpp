/*
 * Collects control windows as tools and answers the tooltip control's requests for their text.
 * Tools added before that control exists wait in a vector, which MakeWindow empties into it. From
 * then on relayed mouse messages drive the tips, and Notify looks up the text at each request.
 */
#include "win/window/HintWindow.h"

#include <algorithm>

#include "win/system/LateLibraries.h"
#include "win/system/ModuleInstance.h"

THintWindow::THintWindow(HWND form) : FForm(form) {}

void THintWindow::MakeWindow() {
  if (FWindow) return;
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  LateInitCommonControlsEx(&classes);
  FWindow.Reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FForm, nullptr, ModuleInstance(),
                                nullptr));
  std::vector<HWND> waiting;
  // Taken out of the member first: if the tooltip control could not be made, AddTool puts each
  // live window back to wait, which must not happen in the vector being walked.
  waiting.swap(FWaitingTools);
  for (HWND control : waiting)
    if (IsWindow(control)) AddTool(control);
}

THintWindow::~THintWindow() = default;

// AddTool and RemoveTool share this record, since the tooltip control finds a tool by the hwnd and
// uId it was added with.
TOOLINFOA THintWindow::ToolInfo(HWND control) const {
  TOOLINFOA tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND;  // the controls relay their mouse messages
  tool.hwnd = FForm;           // receives the requests for the text
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  return tool;
}

void THintWindow::AddTool(HWND control) {
  if (!control || control == FForm) return;
  if (!FWindow) {
    FWaitingTools.push_back(control);
    return;
  }
  TOOLINFOA tool = ToolInfo(control);
  SendMessageA(FWindow.Get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void THintWindow::RemoveTool(HWND control) {
  if (!control) return;
  if (!FWindow) {
    FWaitingTools.erase(std::remove(FWaitingTools.begin(), FWaitingTools.end(), control), FWaitingTools.end());
    return;
  }
  TOOLINFOA tool = ToolInfo(control);
  SendMessageA(FWindow.Get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void THintWindow::RelayMouse(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (control == FForm) return;
  if (!FWindow) MakeWindow();
  if (!FWindow) return;
  MSG message{};
  message.hwnd = control;
  message.message = msg;
  message.wParam = wParam;
  message.lParam = lParam;
  message.time = static_cast<DWORD>(GetMessageTime());
  const DWORD position = GetMessagePos();
  // The casts keep the sign on monitors left of or above the primary one: a low word of 65526
  // means x = -10.
  message.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  SendMessageA(FWindow.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

void THintWindow::Hide() {
  if (FWindow) SendMessageA(FWindow.Get(), TTM_POP, 0, 0);
}

bool THintWindow::Notify(NMHDR& header, const std::function<std::string(HWND control)>& hintOf) {
  if (!FWindow || header.hwndFrom != FWindow.Get()) return false;
  if (header.code != TTN_GETDISPINFOA && header.code != TTN_GETDISPINFOW) return false;
  // idFrom is the control's window, as ToolInfo put it in uId. The text is kept in a member
  // because the tooltip control reads the pointer after this returns.
  FText = hintOf(reinterpret_cast<HWND>(header.idFrom));
  if (header.code == TTN_GETDISPINFOA) {
    auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
    info.hinst = nullptr;
    info.lpszText = FText.data();
    return true;
  }
  // A tooltip that speaks Unicode gets the hint in the ANSI code page's characters.
  const int length = MultiByteToWideChar(CP_ACP, 0, FText.data(), static_cast<int>(FText.size()), nullptr, 0);
  // The length counts no terminator, which the string itself supplies; an empty hint gives 0.
  FWideText.assign(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, FText.data(), static_cast<int>(FText.size()), FWideText.data(), length);
  auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
  info.hinst = nullptr;
  info.lpszText = FWideText.data();
  return true;
}
