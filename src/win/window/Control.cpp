#include "win/window/Control.h"

#include <algorithm>

#include "win/system/Handles.h"
#include "win/system/ModuleInstance.h"
#include "win/window/HintWindow.h"
#include "win/window/ScreenDensity.h"
#include "win/window/WindowObject.h"

namespace {
UINT gNextControlId = 1000;

bool IsMouseMessage(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
  }
  return false;
}
}  // namespace

const WNDPROC TWinControl::OwnClassProcedure =
    ObjectProcedure<&TWinControl::ReceiveMessage, CreatedWindow<&TWinControl::Attach>>;
const WNDPROC TWinControl::SubclassProcedure = ObjectProcedure<&TWinControl::ReceiveMessage>;

TWinControl::TWinControl(TComponent* AOwner) : TComponent(AOwner) {}

TWinControl::~TWinControl() {
  for (TWinControl* child : FControls) child->FParent = nullptr;
  FControls.clear();
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  if (FHandle) {
    RemoveHintTool();
    HWND window = FHandle;
    SetWindowObject(window, nullptr);
    if (FOriginalProc) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOriginalProc));
    FHandle = nullptr;
    DestroyWindow(window);
  }
}

TWinControl* TWinControl::FromHandle(HWND window) {
  if (!window) return nullptr;
  // Only a window that runs through our procedures keeps an object in its user data.
  const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  if (procedure != OwnClassProcedure && procedure != SubclassProcedure) return nullptr;
  return WindowObject<TWinControl>(window);
}

HWND TWinControl::Handle() {
  if (!FHandle) {
    if (FParent) FParent->Handle();
    CreateWnd();
  }
  return FHandle;
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  RemoveHintTool();
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  FParent = parent;
  if (!parent) {
    DestroyWnd();
    return;
  }
  parent->FControls.push_back(this);
  if (FHandle) {
    ::SetParent(FHandle, parent->Handle());
    if (THintWindow* hints = parent->HintWindow()) hints->AddTool(FHandle);
  } else if (parent->HandleAllocated())
    CreateWnd();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.ClassName = "KorvexControl";
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FParent) params.ParentWindow = FParent->Handle();
}

void TWinControl::Attach(HWND window) {
  FHandle = window;
  SetWindowObject(window, this);
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (FVisible) params.Style |= WS_VISIBLE;
  if (!FEnabled) params.Style |= WS_DISABLED;
  const bool child = (params.Style & WS_CHILD) != 0;
  if (child && !params.ParentWindow) return;  // no parent window yet: created later
  HMENU id = child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(gNextControlId++)) : nullptr;
  if (params.OwnClass) {
    WNDCLASSEXA wc{};
    wc.style = params.ClassStyle;
    wc.lpfnWndProc = OwnClassProcedure;
    wc.hCursor = params.Cursor ? params.Cursor : LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = params.Background;
    wc.lpszClassName = params.ClassName.c_str();
    RegisterWindowClass(wc);
    CreateWindowExA(params.ExStyle, params.ClassName.c_str(), FCaption.c_str(), params.Style, FLeft, FTop, FWidth,
                    FHeight, params.ParentWindow, id, ModuleInstance(), this);
  } else {
    HWND window = CreateWindowExA(params.ExStyle, params.ClassName.c_str(), FCaption.c_str(), params.Style, FLeft, FTop,
                                  FWidth, FHeight, params.ParentWindow, id, ModuleInstance(), nullptr);
    if (window) {
      Attach(window);
      FOriginalProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProcedure)));
    }
  }
  if (!FHandle) return;
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
  InitializeWnd();
  if (FParent)
    if (THintWindow* hints = FParent->HintWindow()) hints->AddTool(FHandle);
  CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
  const bool formHidden = FormAwaitsFirstShow();
  for (TWinControl* child : std::vector<TWinControl*>(FControls))
    if (!child->FHandle && !(formHidden && child->WindowWaitsForShow())) child->CreateWnd();
  ApplyTabOrder();
}

void TWinControl::CreateWaitingWindows() {
  bool made = false;
  for (TWinControl* child : std::vector<TWinControl*>(FControls)) {
    if (child->FHandle) {
      child->CreateWaitingWindows();
    } else {
      child->CreateWnd();
      made = true;
    }
  }
  if (made) ApplyTabOrder();
}

void TWinControl::ApplyTabOrder() {
  std::vector<TWinControl*> ordered(FControls);
  std::stable_sort(ordered.begin(), ordered.end(), [](TWinControl* a, TWinControl* b) {
    const int ka = a->FTabOrder < 0 ? 1 << 20 : a->FTabOrder;
    const int kb = b->FTabOrder < 0 ? 1 << 20 : b->FTabOrder;
    return ka < kb;
  });
  HWND after = HWND_TOP;
  for (TWinControl* child : ordered) {
    if (!child->FHandle) continue;
    SetWindowPos(child->FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = child->FHandle;
  }
}

void TWinControl::SetTabOrder(int order) {
  FTabOrder = order;
  if (FParent && FHandle) FParent->ApplyTabOrder();
}

void TWinControl::RemoveHintTool() {
  // The tooltip lets go of the window first.
  if (FParent && FHandle)
    if (THintWindow* hints = FParent->HintWindow()) hints->RemoveTool(FHandle);
}

void TWinControl::DestroyWnd() {
  if (!FHandle) return;
  RemoveHintTool();
  HWND window = FHandle;
  DestroyWindow(window);  // WM_NCDESTROY detaches
  FHandle = nullptr;
}

LRESULT TWinControl::ReceiveMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  RelayToHints(msg, wParam, lParam);
  return WndProc(msg, wParam, lParam);
}

void TWinControl::RelayToHints(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Whatever a control does with its mouse messages, the tooltip sees them first.
  if (!IsMouseMessage(msg) || !FParent) return;
  if (THintWindow* hints = FParent->HintWindow()) hints->RelayMouse(FHandle, msg, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (FOriginalProc) return CallWindowProcA(FOriginalProc, FHandle, msg, wParam, lParam);
  return DefWindowProcA(FHandle, msg, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (lParam) {
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam)))
          if (child != this && child->CNCommand(HIWORD(wParam))) return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (TWinControl* child = FromHandle(header->hwndFrom)) {
        LRESULT result = 0;
        if (child != this && child->CNNotify(*header, result)) return result;
      }
      break;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType != ODT_MENU)
        if (TWinControl* child = FromHandle(item->hwndItem))
          if (child != this && child->CNDrawItem(*item)) return TRUE;
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam)))
        if (child != this)
          if (HBRUSH brush = child->CNCtlColor(reinterpret_cast<HDC>(wParam))) return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_NCDESTROY: {
      HWND window = FHandle;
      WNDPROC original = FOriginalProc;
      SetWindowObject(window, nullptr);
      FHandle = nullptr;
      FOriginalProc = nullptr;
      if (original) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return CallWindowProcA(original, window, msg, wParam, lParam);
      }
      return DefWindowProcA(window, msg, wParam, lParam);
    }
  }
  return DefaultHandler(msg, wParam, lParam);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (FHandle) MoveWindow(FHandle, left, top, width, height, TRUE);
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!FHandle) return;
  RECT r;
  GetWindowRect(FHandle, &r);
  if (HWND parent = GetParent(FHandle); parent && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
}

void TWinControl::SetVisible(bool visible) {
  FVisible = visible;
  if (FHandle) ShowWindow(FHandle, visible ? SW_SHOW : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
  FEnabled = enabled;
  if (FHandle) EnableWindow(FHandle, enabled);
}

std::string TWinControl::Caption() const {
  if (!FHandle) return FCaption;
  const int length = GetWindowTextLengthA(FHandle);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(FHandle, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

void TWinControl::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FHandle) SetWindowTextA(FHandle, caption.c_str());
}

void TWinControl::SetFocus() {
  if (HWND window = Handle()) ::SetFocus(window);
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Repaint() {
  if (FHandle) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool TWinControl::IsArrowKeyStop() const { return FHandle && (GetWindowLongA(FHandle, GWL_STYLE) & WS_TABSTOP); }

void TWinControl::Click() {
  if (OnClick) OnClick(this);
}

namespace {

HFONT CreateControlFont(int height, int width, const char* face) {
  return CreateFontA(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

struct TFontMeasure {
  TEXTMETRICA Metrics{};
  int SampleWidth = 0;
};

TFontMeasure Measured(HFONT font) {
  // Letters of both alphabets the windows' captions use, in the code page of the sources.
  static const char kSample[] =
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.:";
  UniqueWindowDc screen(nullptr);
  TSelectObjectScope selected(screen.Get(), font);
  TFontMeasure measure;
  GetTextMetricsA(screen.Get(), &measure.Metrics);
  SIZE extent{};
  if (GetTextExtentPoint32A(screen.Get(), kSample, sizeof(kSample) - 1, &extent)) measure.SampleWidth = extent.cx;
  return measure;
}

}  // namespace

HFONT TWinControl::ControlFont() const {
  // One font for every control of every form, alive until the process ends: 8 points at the
  // screen's density (11 pixels high at 96 pixels per inch). The raster face has cells up to
  // the 150 % size and gives its largest for any height above. There its TrueType successor
  // draws the letters at the height asked for, as wide as the raster face's letters grown to
  // it (the TrueType ones are wider), so every caption grows with its control and still fits.
  static HFONT font = [] {
    const int height = FontHeightForPixelsPerInch(8, ScreenPixelsPerInch());
    UniqueHFont raster(CreateControlFont(height, 0, "MS Sans Serif"));
    if (!raster) return CreateControlFont(height, 0, "Microsoft Sans Serif");
    const TFontMeasure cell = Measured(raster.Get());
    const int letters = cell.Metrics.tmHeight - cell.Metrics.tmInternalLeading;
    if (letters <= 0 || letters == -height) return raster.Release();
    UniqueHFont natural(CreateControlFont(height, 0, "Microsoft Sans Serif"));
    if (!natural) return raster.Release();
    const TFontMeasure scalable = Measured(natural.Get());
    if (scalable.SampleWidth <= 0) return raster.Release();
    const int wanted = MulDiv(cell.SampleWidth, -height, letters);
    HFONT grown = CreateControlFont(height, MulDiv(scalable.Metrics.tmAveCharWidth, wanted, scalable.SampleWidth),
                                    "Microsoft Sans Serif");
    return grown ? grown : natural.Release();
  }();
  return font;
}

LRESULT TCustomControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      TPaintScope paint(FHandle);
      PaintContent(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintContent(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // What it paints shows its text and its enabled state.
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      Invalidate();
      return result;
    }
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}
