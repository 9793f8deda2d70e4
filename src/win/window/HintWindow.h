#pragma once
// The tooltips of one form: a tooltip control owned by the form, with every control window
// of the form as a tool. The text is asked for each time a tooltip is about to show, so a
// control shows its current hint, and nothing while the form's ShowHint is off or the hint is
// empty. Tooltips show only while the form is the active window: a form behind a modal box
// never puts one over the box. The tooltip control is made when the form first shows, so a
// form that is never shown costs no tooltip, nor the common controls' library.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "win/system/Handles.h"

class THintWindow {
public:
  explicit THintWindow(HWND form);
  ~THintWindow();
  THintWindow(const THintWindow&) = delete;
  THintWindow& operator=(const THintWindow&) = delete;

  HWND Handle() const { return FWindow.Get(); }
  // Makes the tooltip control (once): when its form first shows, or a mouse message first
  // comes to relay.
  void MakeWindow();

  void AddTool(HWND control);
  void RemoveTool(HWND control);
  // Hands a mouse message of a tool to the tooltip, which shows and hides its tips from them.
  void RelayMouse(HWND control, UINT msg, WPARAM wParam, LPARAM lParam);
  // Takes down the tooltip showing now, if any.
  void Hide();

  // Answers the tooltip's request for a tool's text (a WM_NOTIFY that reached the form) with
  // what `hintOf` gives for the tool's window; true when the notification was one.
  bool Notify(NMHDR& header, const std::function<std::string(HWND control)>& hintOf);

private:
  TOOLINFOA ToolInfo(HWND control) const;

  HWND FForm;
  UniqueHWnd FWindow;
  // The tools added before the tooltip control was made.
  std::vector<HWND> FWaitingTools;
  std::string FText;
  std::wstring FWideText;
};
