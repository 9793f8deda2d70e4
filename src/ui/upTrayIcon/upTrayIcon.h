#pragma once
// The tray icon component: one icon in the notification area while it is active, the shell's
// mouse notifications for that icon turned into events and popup menus, and the application
// kept off the taskbar while it lives in the tray. It hooks the application's OnMinimize,
// OnRestore and OnActivate, chaining to the handlers installed before it.

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/Component.h"
#include "win/graphics/Icon.h"
#include "win/window/AllocateHWnd.h"

class TPopupMenu;
class TForm;

// The first, 88-byte form of NOTIFYICONDATAA (NOTIFYICONDATAA_V1_SIZE), which every shell
// accepts: the later fields of the system's declaration are never sent.
struct TNotifyIconDataV1 {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};
static_assert(sizeof(TNotifyIconDataV1) == NOTIFYICONDATAA_V1_SIZE);
static_assert(offsetof(TNotifyIconDataV1, szTip) == offsetof(NOTIFYICONDATAA, szTip));

enum TTrayIconOption : std::uint8_t { tioHideAppToTray = 0, tioHideIconWhenRestored = 1 };

// A set of TTrayIconOption in one byte: bit 0 tioHideAppToTray, bit 1 tioHideIconWhenRestored.
class TTrayIconOptions {
public:
  constexpr TTrayIconOptions() = default;
  constexpr TTrayIconOptions(std::initializer_list<TTrayIconOption> options) {
    for (TTrayIconOption option : options) FBits |= Bit(option);
  }
  constexpr std::uint8_t Bits() const { return FBits; }
  constexpr bool Contains(TTrayIconOption option) const { return (FBits & Bit(option)) != 0; }
  constexpr bool operator==(const TTrayIconOptions&) const = default;

private:
  static constexpr std::uint8_t Bit(TTrayIconOption option) { return static_cast<std::uint8_t>(1u << option); }
  std::uint8_t FBits = 0;
};
static_assert(sizeof(TTrayIconOptions) == 1);

using TTrayIconClickEvent = std::function<void(TObject* Sender, bool& DoMenuPopup)>;
using TTrayIconDblClickEvent = std::function<void(TObject* Sender, bool& DoDefaultProcessing)>;

class TupTrayIcon : public TComponent {
public:
  // The message the shell sends for the icon's mouse events.
  static constexpr UINT CallbackMessage = WM_USER + 666;

  explicit TupTrayIcon(TComponent* AOwner);
  ~TupTrayIcon() override;

  // Properties.
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TTrayIconOptions Options() const { return FOptions; }
  void SetOptions(TTrayIconOptions Value);
  // The owned icon; loading into it or assigning it updates the tray.
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(const TIcon* Value);
  const std::string& Hint() const { return FHint; }
  // At most 63 characters; a longer text is cut.
  void SetHint(const std::string& Value);
  TPopupMenu* LeftButtonMenu() const { return FLeftButtonMenu; }
  void SetLeftButtonMenu(TPopupMenu* Value);
  TPopupMenu* RightButtonMenu() const { return FRightButtonMenu; }
  void SetRightButtonMenu(TPopupMenu* Value);
  const TTrayIconClickEvent& OnLeftClick() const { return FOnLeftClick; }
  void SetOnLeftClick(TTrayIconClickEvent Value) { FOnLeftClick = std::move(Value); }
  const TTrayIconClickEvent& OnRightClick() const { return FOnRightClick; }
  void SetOnRightClick(TTrayIconClickEvent Value) { FOnRightClick = std::move(Value); }
  const TTrayIconDblClickEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TTrayIconDblClickEvent Value) { FOnDblClick = std::move(Value); }

protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The hidden window's procedure.
  virtual void WndProc(TMessage& Message);
  // Routes a tray mouse notification to LeftClick, DblClick or RightClick.
  virtual void MouseMessage(TMessage& Message);
  virtual void LeftClick();
  virtual void RightClick();
  virtual void DblClick();

private:
  friend struct TrayIconProbe;  // reads the record sent to the shell
  struct TApplicationHook;

  void FillIconData();
  void ModifyIcon();
  void AddIcon();
  void DeleteIcon();
  void HideApplicationWindow();
  void ShowApplicationWindow();
  void IconChanged(TObject* Sender);
  void HookApplication();
  void ApplicationMinimized(TObject* Sender);
  void ApplicationRestored(TObject* Sender);
  void ApplicationActivated(TObject* Sender);
  void UnhookApplication();
  void TaskbarCreated();
  TForm& OwnerForm() const;
  void LinkMenu(TPopupMenu* Old, TPopupMenu* New);

  TNotifyEvent FOldOnActivate;
  TNotifyEvent FOldOnMinimize;
  TNotifyEvent FOldOnRestore;
  bool FRestoring = false;
  TNotifyIconDataV1 FIconData{};
  std::unique_ptr<TIcon> FIcon;
  std::string FHint;
  bool FActive = false;
  // The hidden window; it goes with the component, before the icon (members end last first).
  UniqueUtilityWindow FWindowHandle;
  std::uint32_t FIconId = 0;
  TPopupMenu* FLeftButtonMenu = nullptr;
  TPopupMenu* FRightButtonMenu = nullptr;
  TTrayIconClickEvent FOnLeftClick;
  TTrayIconClickEvent FOnRightClick;
  TTrayIconDblClickEvent FOnDblClick;
  TTrayIconOptions FOptions;
  // Whether the icon was last added rather than deleted: a restarted Explorer gets it back.
  bool FIconAdded = false;
  // Shared with the hooks left in the application's events; cleared when the component goes.
  std::shared_ptr<TupTrayIcon*> FHookLink;
};
