#include "ui/upTrayIcon/upTrayIcon.h"

#include "base/Exceptions.h"
#include "win/controls/Menus.h"
#include "win/dialogs/ShowMessage.h"
#include "win/window/Application.h"
#include "win/window/Form.h"

namespace {

BOOL NotifyShell(DWORD message, TNotifyIconDataV1& data) {
  // The shell reads no further than cbSize.
  return Shell_NotifyIconA(message, reinterpret_cast<NOTIFYICONDATAA*>(&data));
}

// Explorer broadcasts this when it starts again; the icons it had are gone by then.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

// The last top-level item of `Menu` marked Default, or none; sub-menus are not searched.
TMenuItem* FindDefaultItem(TPopupMenu* Menu) {
  TMenuItem* found = nullptr;
  const TMenuItem& items = Menu->Items();
  for (int i = 0; i < items.Count(); ++i)
    if (items.Items(i)->Default()) found = items.Items(i);
  return found;
}

}  // namespace

// One of the component's handlers in the application's events. Once the component is gone it
// passes the event straight to the handler it replaced, so the chain stays whole.
struct TupTrayIcon::TApplicationHook {
  std::shared_ptr<TupTrayIcon*> Link;
  void (TupTrayIcon::*Handler)(TObject* Sender);
  TNotifyEvent Previous;

  void operator()(TObject* Sender) const {
    if (TupTrayIcon* component = *Link)
      (component->*Handler)(Sender);
    else if (Previous)
      Previous(Sender);
  }
};

TupTrayIcon::TupTrayIcon(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {
  FIcon->OnChange = [this](TObject* Sender) { IconChanged(Sender); };
  FWindowHandle.Reset(AllocateHWnd(this, &TupTrayIcon::WndProc));
  FOptions = {tioHideAppToTray, tioHideIconWhenRestored};
  // A component made by code sends a complete record too, even before anything filled it.
  FillIconData();
}

TupTrayIcon::~TupTrayIcon() {
  UnhookApplication();
  NotifyShell(NIM_DELETE, FIconData);
}

void TupTrayIcon::Loaded() {
  TComponent::Loaded();
  HookApplication();
  FillIconData();
  SetActive(FActive);
}

void TupTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == static_cast<TComponent*>(FLeftButtonMenu)) FLeftButtonMenu = nullptr;
  if (AComponent == static_cast<TComponent*>(FRightButtonMenu)) FRightButtonMenu = nullptr;
}

void TupTrayIcon::SetActive(bool Value) {
  FActive = Value;
  if (HasState(csLoading) || HasState(csDesigning)) return;
  // The icon goes in as it is now, also when Icon or Hint changed while it was inactive.
  FillIconData();
  if (Value)
    AddIcon();
  else
    DeleteIcon();
  SetOptions(FOptions);
}

void TupTrayIcon::SetOptions(TTrayIconOptions Value) {
  FOptions = Value;
  if (HasState(csDesigning)) return;
  // While the owner loads this runs with the Active value read so far.
  if (FActive && FOptions.Contains(tioHideAppToTray))
    HideApplicationWindow();
  else
    ShowApplicationWindow();
}

void TupTrayIcon::SetIcon(const TIcon* Value) { FIcon->Assign(Value); }

void TupTrayIcon::SetHint(const std::string& Value) {
  constexpr size_t kMaxHint = sizeof(FIconData.szTip) - 1;
  if (Value.size() > kMaxHint && HasState(csDesigning))
    ShowMessage("Hint cannot be longer than 63 characters. Text will be truncated.");
  FHint = Value.substr(0, kMaxHint);
  ModifyIcon();
}

void TupTrayIcon::SetLeftButtonMenu(TPopupMenu* Value) {
  TPopupMenu* old = FLeftButtonMenu;
  FLeftButtonMenu = Value;
  LinkMenu(old, Value);
}

void TupTrayIcon::SetRightButtonMenu(TPopupMenu* Value) {
  TPopupMenu* old = FRightButtonMenu;
  FRightButtonMenu = Value;
  LinkMenu(old, Value);
}

void TupTrayIcon::LinkMenu(TPopupMenu* Old, TPopupMenu* New) {
  // A menu of another owner tells us of its end as well as one on our form does.
  if (New) New->FreeNotification(this);
  if (Old && Old != FLeftButtonMenu && Old != FRightButtonMenu) Old->RemoveFreeNotification(this);
}

void TupTrayIcon::FillIconData() {
  FIconData = TNotifyIconDataV1{};
  FIconData.cbSize = NOTIFYICONDATAA_V1_SIZE;
  FIconData.hWnd = FWindowHandle.Get();
  FIconData.uID = FIconId;
  FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  FIconData.uCallbackMessage = CallbackMessage;
  FIconData.hIcon = FIcon ? FIcon->Handle() : nullptr;
  // Hint never exceeds 63 characters, so it fits with its terminating zero.
  FIconData.szTip[FHint.copy(FIconData.szTip, sizeof(FIconData.szTip) - 1)] = '\0';
}

void TupTrayIcon::ModifyIcon() {
  if (!FActive || HasState(csDesigning)) return;
  FillIconData();
  NotifyShell(NIM_MODIFY, FIconData);
}

void TupTrayIcon::AddIcon() {
  NotifyShell(NIM_ADD, FIconData);
  FIconAdded = true;
}

void TupTrayIcon::DeleteIcon() {
  NotifyShell(NIM_DELETE, FIconData);
  FIconAdded = false;
}

void TupTrayIcon::TaskbarCreated() {
  if (!FIconAdded || HasState(csDesigning)) return;
  FillIconData();
  NotifyShell(NIM_ADD, FIconData);
}

void TupTrayIcon::HideApplicationWindow() { ShowWindow(Application.Handle(), SW_HIDE); }

void TupTrayIcon::ShowApplicationWindow() { ShowWindow(Application.Handle(), SW_SHOW); }

void TupTrayIcon::IconChanged(TObject*) { ModifyIcon(); }

void TupTrayIcon::HookApplication() {
  if (HasState(csDesigning) || FHookLink) return;
  FOldOnMinimize = Application.OnMinimize;
  FOldOnRestore = Application.OnRestore;
  FOldOnActivate = Application.OnActivate;
  FHookLink = std::make_shared<TupTrayIcon*>(this);
  Application.OnMinimize = TApplicationHook{FHookLink, &TupTrayIcon::ApplicationMinimized, FOldOnMinimize};
  Application.OnRestore = TApplicationHook{FHookLink, &TupTrayIcon::ApplicationRestored, FOldOnRestore};
  Application.OnActivate = TApplicationHook{FHookLink, &TupTrayIcon::ApplicationActivated, FOldOnActivate};
}

void TupTrayIcon::UnhookApplication() {
  if (!FHookLink) return;
  *FHookLink = nullptr;
  // Where our hook is still the application's handler, the one it replaced comes back; a hook
  // that someone chained after passes the event on by itself.
  auto restore = [this](TNotifyEvent& event, const TNotifyEvent& previous) {
    const auto* hook = event.target<TApplicationHook>();
    if (hook && hook->Link == FHookLink) event = previous;
  };
  restore(Application.OnMinimize, FOldOnMinimize);
  restore(Application.OnRestore, FOldOnRestore);
  restore(Application.OnActivate, FOldOnActivate);
}

void TupTrayIcon::ApplicationMinimized(TObject* Sender) {
  if (FOldOnMinimize) FOldOnMinimize(Sender);
  if (FOptions.Contains(tioHideAppToTray) && FActive) {
    AddIcon();
    HideApplicationWindow();
  }
}

void TupTrayIcon::ApplicationRestored(TObject* Sender) {
  FRestoring = true;
  if (FOldOnRestore) FOldOnRestore(Sender);
  ShowApplicationWindow();
  if (FOptions.Contains(tioHideIconWhenRestored)) DeleteIcon();
}

void TupTrayIcon::ApplicationActivated(TObject* Sender) {
  if (FOldOnActivate) FOldOnActivate(Sender);
  // The one activation that follows a restore leaves the taskbar button visible.
  if (FActive && !FRestoring) HideApplicationWindow();
  FRestoring = false;
}

void TupTrayIcon::WndProc(TMessage& Message) {
  if (Message.Msg == CallbackMessage) {
    switch (Message.LParam) {
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONUP:
        // A failing handler ends in the error box through the utility window.
        MouseMessage(Message);
        break;
    }
    return;
  }
  if (Message.Msg == TaskbarCreatedMessage() && Message.Msg != 0) TaskbarCreated();
  Message.Result = DefWindowProcA(FWindowHandle.Get(), Message.Msg, Message.WParam, Message.LParam);
}

void TupTrayIcon::MouseMessage(TMessage& Message) {
  switch (Message.LParam) {
    case WM_LBUTTONUP:
      LeftClick();
      break;
    case WM_LBUTTONDBLCLK:
      DblClick();
      break;
    case WM_RBUTTONUP:
      RightClick();
      break;
  }
}

void TupTrayIcon::LeftClick() {
  bool DoMenuPopup = true;
  if (FOnLeftClick) FOnLeftClick(this, DoMenuPopup);
  if (FLeftButtonMenu && DoMenuPopup) {
    POINT cursor{};
    GetCursorPos(&cursor);
    FLeftButtonMenu->Popup(cursor.x, cursor.y);
  }
}

TForm& TupTrayIcon::OwnerForm() const {
  auto* form = dynamic_cast<TForm*>(Owner());
  if (!form) throw EInvalidCast("Invalid class typecast");
  return *form;
}

void TupTrayIcon::RightClick() {
  bool DoMenuPopup = true;
  if (FOnRightClick) FOnRightClick(this, DoMenuPopup);
  if (!FRightButtonMenu || !DoMenuPopup) return;
  HWND formWindow = OwnerForm().Handle();
  // The menu closes when the user clicks elsewhere only if our window is in front, and the
  // message after it lets the next click on the icon open it again. The message goes on
  // every way out of the menu, a failing command's too.
  SetForegroundWindow(Application.FrontWindowFor(formWindow));
  struct TPostNullAfterMenuScope {
    HWND Window;
    ~TPostNullAfterMenuScope() { PostMessageA(Window, WM_NULL, 0, 0); }
  } postNull{formWindow};
  POINT cursor{};
  GetCursorPos(&cursor);
  FRightButtonMenu->Popup(cursor.x, cursor.y);
}

void TupTrayIcon::DblClick() {
  bool DoDefaultProcessing = true;
  if (FOnDblClick) FOnDblClick(this, DoDefaultProcessing);
  if (!DoDefaultProcessing) return;
  if (FLeftButtonMenu) {
    if (TMenuItem* item = FindDefaultItem(FLeftButtonMenu))
      item->Click();
    else
      Application.Restore();
    return;
  }
  Application.Restore();
  Application.BringToFront();
}
