// The window description: the settings window's own properties and event bindings, its two
// popup menus (the tray menu and the picture list's menu), every control with its place and
// text, its settings, its tab order and the handlers bound to its events, and the non-visual
// components (timer, tray icon, picture open dialog, shortcut).

#include "ui/main/FormMain.h"

#include <string>

#include "ui/FastShellLink/FastShellLink.h"
#include "ui/WindowLayout.h"
#include "ui/main/FormMainSettings.h"
#include "ui/upTrayIcon/upTrayIcon.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/ListView.h"
#include "win/controls/Menus.h"
#include "win/controls/Panel.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"
#include "win/dialogs/OpenPictureDialog.h"
#include "win/window/Application.h"
#include "win/window/Timer.h"

namespace {

// One item of a menu description: a component of the form, linked into `parent`.
TMenuItem* AddMenuItem(TComponent& owner, TMenuItem& parent, const char* name, const char* caption,
                       TNotifyEvent onClick = {}) {
  // The form owns the item, while `parent` only decides where it shows. That is why the same call
  // serves top-level entries, with a menu's Items() as parent, and submenu entries, with
  // *MenuSetMode as parent.
  TMenuItem& item = TComponent::Create<TMenuItem>(owner);
  item.SetName(name);
  item.SetCaption(caption);
  // The handler came by value, so it can be moved in. Separators and the submenu header leave out
  // the argument and get an empty handler.
  item.OnClick = std::move(onClick);
  parent.Add(item);
  return &item;
}

// The form is both owner and parent here, so the bounds count from the form's client area and
// `tabOrder` ranks the box among the form's other group boxes.
TGroupBox* PlaceGroupBox(TFormMain& form, const char* name, Bounds bounds, const char* caption, int tabOrder) {
  TGroupBox* box = Place<TGroupBox>(form, form, name, bounds);
  box->SetCaption(caption);
  box->SetTabOrder(tabOrder);
  return box;
}

// A flat tool button with a two-image glyph and a hint.
TSpeedButton* PlaceToolButton(TFormMain& form, TWinControl& parent, const char* name, int left, const char* glyph,
                              const char* hint) {
  // Top and size are fixed, so a caller picks only the left edge. The callers step by 24 while a
  // button is 25 wide, so neighbours share one column: 216 + 25 = 241, and the next button starts
  // at 240.
  TSpeedButton* button = Place<TSpeedButton>(form, parent, name, {left, 16, 25, 25});
  button->SetFlat(true);
  button->LoadGlyph(Application.Instance(), glyph);
  // The button has no caption, so the hint is the only text that tells the user what it does.
  button->SetHint(hint);
  return button;
}

TSpeedButton* PlaceTextButton(TFormMain& form, TWinControl& parent, const char* name, Bounds bounds,
                              const char* caption) {
  // For a button whose caption stays the same. ButtonStartStop is placed without this helper
  // because its caption follows the timer's state.
  TSpeedButton* button = Place<TSpeedButton>(form, parent, name, bounds);
  button->SetCaption(caption);
  return button;
}

TSpinEdit* PlaceSpinEdit(TFormMain& form, TWinControl& parent, const char* name, int left, int maxValue, int value,
                         int tabOrder) {
  TSpinEdit* edit = Place<TSpinEdit>(form, parent, name, {left, 12, 41, 22});
  // The range is set before the value, so the value arrives when its limits are already in place.
  // Callers bind OnChange after this function returns, so the starting value does not run their
  // change handlers.
  edit->SetMinValue(0);
  edit->SetMaxValue(maxValue);
  edit->SetValue(value);
  edit->SetTabOrder(tabOrder);
  return edit;
}

template <typename T>
T* PlaceCaptioned(TFormMain& form, TWinControl& parent, const char* name, Bounds bounds, const char* caption,
                  int tabOrder) {
  // T can be any control with SetCaption and SetTabOrder; another type fails to compile here. T
  // cannot be deduced from the arguments, so each call names it, as in PlaceCaptioned<TCheckBox>.
  T* control = Place<T>(form, parent, name, bounds);
  control->SetCaption(caption);
  control->SetTabOrder(tabOrder);
  return control;
}

}  // namespace

// Starts as null, and the constructor does not store `this` in it. Code that uses the pointer
// before it is assigned must expect null.
TFormMain* FormMain = nullptr;

// The body sets the form's own properties and handlers and places no control itself. The control
// pointers are filled by CreateComponents, so code that runs before it finds them null.
TFormMain::TFormMain(TComponent* AOwner) : TForm(AOwner, "TFormMain") {
  SetCaption("Solvanta' Tapestrel");
  BorderStyle = bsDialog;
  BorderIcons = biMinimize | biMaximize;  // a dialog frame keeps none of them
  Position = poScreenCenter;
  ShowHint = true;
  HelpContext = 10001;
  HelpFile = "korvex.hlp";
  // The layout's outer size before scaling, which the group boxes must fit. They span 8 to 385 (8
  // + 377), leaving 8 at the right, and the lowest ends at 360 + 41 = 401, leaving 6. A box added
  // below needs a larger height here.
  SetClientSize(ScaledToScreen(393), ScaledToScreen(407));
  OnCreate = Bind(this, &TFormMain::FormCreate);
  OnCloseQuery = Bind(this, &TFormMain::FormCloseQuery);
}

// The raw component pointers are not deleted here, since the components were created with the form
// as owner. The class's own members, such as FPreviewPath and FSelectionFollowUp, are destroyed
// before the TForm part, so nothing that runs during the base destructor may use them.
TFormMain::~TFormMain() = default;

void TFormMain::CreateComponents() {
  CreateMenus();
  CreateControls();
  // Needs both earlier steps: MenuStartStop and ButtonStartStop are created without text and get
  // it here. `false` matches the timer, which is created disabled in the next step. ChangeTimer is
  // still null at this point, so only the captions can be set, not the timer itself.
  SetStartStopCaptions(false);
  CreateNonVisualComponents();
}

void TFormMain::CreateMenus() {
  PopupMenuMain = &TComponent::Create<TPopupMenu>(*this);
  PopupMenuMain->SetName("PopupMenuMain");
  // The menu's root item: what is added to it becomes a top-level entry, in the order of the calls
  // below.
  TMenuItem& tray = PopupMenuMain->Items();
  MenuAbout = AddMenuItem(*this, tray, "MenuAbout", "О программе...", Bind(this, &TFormMain::MenuAboutClick));
  MenuHelp = AddMenuItem(*this, tray, "MenuHelp", "Справка...", Bind(this, &TFormMain::MenuHelpClick));
  // A caption of "-" makes the item a separator line, so it needs no handler.
  N7 = AddMenuItem(*this, tray, "N7", "-");
  MenuExit = AddMenuItem(*this, tray, "MenuExit", "Выход", Bind(this, &TFormMain::MenuExitClick));
  N2 = AddMenuItem(*this, tray, "N2", "-");
  // The caption stays empty until SetStartStopCaptions fills it, because it depends on whether the
  // timer runs.
  MenuStartStop = AddMenuItem(*this, tray, "MenuStartStop", "", Bind(this, &TFormMain::MenuStartStopClick));
  N5 = AddMenuItem(*this, tray, "N5", "-");
  MenuSetup = AddMenuItem(*this, tray, "MenuSetup", "Настройка...", Bind(this, &TFormMain::MenuSetupClick));

  // This menu is not attached to the list view here. It is opened through the list's
  // OnContextPopup handler, which CreateControls binds.
  PopupMenuPicture = &TComponent::Create<TPopupMenu>(*this);
  PopupMenuPicture->SetName("PopupMenuPicture");
  TMenuItem& list = PopupMenuPicture->Items();
  MenuSelectAll = AddMenuItem(*this, list, "MenuSelectAll", "Выделить все", Bind(this, &TFormMain::MenuSelectAllClick));
  MenuDeselectAll =
      AddMenuItem(*this, list, "MenuDeselectAll", "Снять выделение", Bind(this, &TFormMain::MenuDeselectAllClick));
  N3 = AddMenuItem(*this, list, "N3", "-");
  // Has no handler because it only opens its submenu. It must be created before the three mode
  // items, which dereference MenuSetMode as their parent.
  MenuSetMode = AddMenuItem(*this, list, "MenuSetMode", "Установить режим");
  MenuSubItemCenter =
      AddMenuItem(*this, *MenuSetMode, "MenuSubItemCenter", "В центре", Bind(this, &TFormMain::MenuSubItemCenterClick));
  MenuSubItemTile =
      AddMenuItem(*this, *MenuSetMode, "MenuSubItemTile", "Размножить", Bind(this, &TFormMain::MenuSubItemTileClick));
  MenuSubItemStratch = AddMenuItem(*this, *MenuSetMode, "MenuSubItemStratch", "Растянуть",
                                   Bind(this, &TFormMain::MenuSubItemStratchClick));
  N1 = AddMenuItem(*this, list, "N1", "-");
  MenuPictureDelete =
      AddMenuItem(*this, list, "MenuPictureDelete", "Удалить", Bind(this, &TFormMain::MenuPictureDeleteClick));
  MenuPictureAdd =
      AddMenuItem(*this, list, "MenuPictureAdd", "Добавить...", Bind(this, &TFormMain::MenuPictureAddClick));
  MenuPictureClearAll =
      AddMenuItem(*this, list, "MenuPictureClearAll", "Удалить все", Bind(this, &TFormMain::MenuPictureClearAllClick));
  N4 = AddMenuItem(*this, list, "N4", "-");
  MenuPictureSetCurrentAsWP = AddMenuItem(*this, list, "MenuPictureSetCurrentAsWP", "Сделать текущий фоном",
                                          Bind(this, &TFormMain::MenuPictureSetCurrentAsWPClick));
}

void TFormMain::CreateControls() {
  // The picture list with its tool buttons and the preview.
  GroupBoxPictures = PlaceGroupBox(*this, "GroupBoxPictures", {8, 0, 377, 185}, " Список фоновых изображений: ", 0);
  // The picture list: report style, several rows selectable, captions not editable, the
  // selection visible without focus, clickable headers that never sort.
  ListViewPictures = Place<TListView>(*this, *GroupBoxPictures, "ListViewPictures", {8, 16, 201, 138});
  ListViewPictures->SetHint("Список картинок");
  ListViewPictures->SetMultiSelect(true);
  ListViewPictures->SetReadOnly(true);
  ListViewPictures->SetHideSelection(false);
  ListViewPictures->SetColumnClick(true);
  ListViewPictures->SetTabOrder(0);
  // The order of the Add calls fixes the column numbers: 0 is the picture's name, 1 its mode and 2
  // its path. Code that fills or reads a row's texts depends on this order.
  TListColumn& picture = ListViewPictures->Columns().Add();
  picture.SetCaption("Рисунок");
  // Column widths are scaled explicitly, like the client size, whereas Place is given the plain
  // layout numbers.
  picture.SetMinWidth(ScaledToScreen(100));
  picture.SetWidth(ScaledToScreen(120));
  TListColumn& mode = ListViewPictures->Columns().Add();
  mode.SetCaption("Режим");
  mode.SetWidth(ScaledToScreen(70));
  TListColumn& path = ListViewPictures->Columns().Add();
  path.SetCaption("Путь к файлу");
  // The columns add up to 120 + 70 + 200 = 390 in a list 201 wide, so the path is reached by
  // scrolling sideways.
  path.SetWidth(ScaledToScreen(200));
  ListViewPictures->OnColumnClick = Bind(this, &TFormMain::ListViewPicturesColumnClick);
  // With multiple selection one command can raise this event for many rows, so the handler must
  // stay cheap; FSelectionNoted and FSelectionFollowUp exist to do the preview work once per
  // burst.
  ListViewPictures->OnSelectItem = Bind(this, &TFormMain::ListViewPicturesSelectItem);
  ListViewPictures->OnContextPopup = Bind(this, &TFormMain::ListViewPicturesContextPopup);
  ButtonLoadPicture =
      PlaceToolButton(*this, *GroupBoxPictures, "ButtonLoadPicture", 216, "GLYPH_ADD", "Добавить рисунки");
  ButtonLoadPicture->OnClick = Bind(this, &TFormMain::ButtonLoadPictureClick);
  ButtonClearPicture =
      PlaceToolButton(*this, *GroupBoxPictures, "ButtonClearPicture", 240, "GLYPH_CLEAR", "Очистить список рисунков");
  ButtonClearPicture->OnClick = Bind(this, &TFormMain::ButtonClearPictureClick);
  ButtonDeletePicture = PlaceToolButton(*this, *GroupBoxPictures, "ButtonDeletePicture", 264, "GLYPH_DELETE",
                                        "Удалить выделенные рисунки из списка");
  ButtonDeletePicture->OnClick = Bind(this, &TFormMain::ButtonDeletePictureClick);
  ButtonSetCurrent = PlaceToolButton(*this, *GroupBoxPictures, "ButtonSetCurrent", 288, "GLYPH_SETCURRENT",
                                     "Сделать текущий рисунок фоном");
  ButtonSetCurrent->OnClick = Bind(this, &TFormMain::ButtonSetCurrentClick);
  ButtonHelp = PlaceToolButton(*this, *GroupBoxPictures, "ButtonHelp", 312, "GLYPH_HELP", "Справка по программе");
  ButtonHelp->OnClick = Bind(this, &TFormMain::ButtonHelpClick);
  ButtonClose = PlaceToolButton(*this, *GroupBoxPictures, "ButtonClose", 336, "GLYPH_CLOSE", "Закрыть окно настроек");
  ButtonClose->OnClick = Bind(this, &TFormMain::ButtonCloseClick);
  // The preview: the picture scaled into its frame, and the picture's size under it.
  Panel1 = Place<TPanel>(*this, *GroupBoxPictures, "Panel1", {216, 48, 153, 107});
  Panel1->SetBevelOuter(bvRaised);
  // Tab orders count within the parent: in this group box the list is 0, the preview check box 1
  // and this panel 2, whatever the order of creation.
  Panel1->SetTabOrder(2);
  // Starting bounds inside the 153 x 107 panel: the offset of 1 leaves the raised edge visible,
  // with 153 - 151 = 2 free at the right and 107 - 106 = 1 below. ShowSelectedPicture sizes the
  // pane later.
  Image1 = Place<TImage>(*this, *Panel1, "Image1", {1, 1, 150, 105});
  Image1->SetHint("Картинка");
  Image1->SetStretch(true);
  // Empty until a picture is shown, when the label gets that picture's size.
  LabelSize = PlaceLabel(*this, *GroupBoxPictures, "LabelSize", 216, 160, "");
  CheckBoxPreview =
      PlaceCaptioned<TCheckBox>(*this, *GroupBoxPictures, "CheckBoxPreview", {48, 160, 137, 17}, "Просмотр", 1);
  CheckBoxPreview->OnClick = Bind(this, &TFormMain::CheckBoxPreviewClick);

  // The timer.
  GroupBoxTimer = PlaceGroupBox(*this, "GroupBoxTimer", {8, 192, 377, 65}, " Таймер: ", 1);
  Label1 = PlaceLabel(*this, *GroupBoxTimer, "Label1", 8, 16, "Менять фон каждые:");
  // The three fields start from the settings' own defaults, so the window and the stored settings
  // share one source. Their limits allow at most 23:59:59, which is 86,399 seconds or 86,399,000
  // ms and fits a 32-bit interval. They also allow 0 in all three, so code that reads them cannot
  // count on a positive interval.
  EditHour = PlaceSpinEdit(*this, *GroupBoxTimer, "EditHour", 128, 23, DefaultInteger("Hour"), 0);
  EditHour->OnChange = Bind(this, &TFormMain::EditHourChange);
  Label2 = PlaceLabel(*this, *GroupBoxTimer, "Label2", 176, 16, "час.");
  EditMin = PlaceSpinEdit(*this, *GroupBoxTimer, "EditMin", 208, 59, DefaultInteger("Minute"), 1);
  EditMin->OnChange = Bind(this, &TFormMain::EditMinChange);
  Label3 = PlaceLabel(*this, *GroupBoxTimer, "Label3", 256, 16, "мин.");
  EditSec = PlaceSpinEdit(*this, *GroupBoxTimer, "EditSec", 288, 59, DefaultInteger("Second"), 2);
  EditSec->OnChange = Bind(this, &TFormMain::EditSecChange);
  Label4 = PlaceLabel(*this, *GroupBoxTimer, "Label4", 336, 16, "сек.");
  // Placed without a caption: CreateComponents calls SetStartStopCaptions once this button and
  // MenuStartStop both exist.
  ButtonStartStop = Place<TSpeedButton>(*this, *GroupBoxTimer, "ButtonStartStop", {8, 40, 105, 17});
  ButtonStartStop->OnClick = Bind(this, &TFormMain::ButtonStartStopClick);
  ButtonApply = PlaceTextButton(*this, *GroupBoxTimer, "ButtonApply", {256, 40, 105, 17}, "Применить");
  ButtonApply->OnClick = Bind(this, &TFormMain::ButtonApplyClick);

  // The start options.
  GroupBoxSetup = PlaceGroupBox(*this, "GroupBoxSetup", {8, 360, 377, 41}, " Настройки: ", 2);
  // Neither start option has a click handler; the check boxes themselves hold the setting while
  // the program runs.
  CheckBoxStart = PlaceCaptioned<TCheckBox>(*this, *GroupBoxSetup, "CheckBoxStart", {8, 16, 169, 17},
                                            "Старт при загрузке Windows", 0);
  CheckBoxChange = PlaceCaptioned<TCheckBox>(*this, *GroupBoxSetup, "CheckBoxChange", {184, 16, 185, 17},
                                             "Менять фон при старте", 1);

  // The order of the pictures on the timer.
  GroupBoxTimerMode = PlaceGroupBox(*this, "GroupBoxTimerMode", {8, 264, 377, 41}, " Смена фонов по таймеру: ", 3);
  RadioButtonSeq = PlaceCaptioned<TRadioButton>(*this, *GroupBoxTimerMode, "RadioButtonSeq", {16, 16, 169, 17},
                                                "Последовательно по списку", 1);
  // Checked before OnClick is bound, so choosing the default does not run RadioButtonSeqClick
  // while the window is still being built.
  RadioButtonSeq->SetChecked(true);
  RadioButtonSeq->OnClick = Bind(this, &TFormMain::RadioButtonSeqClick);
  RadioButtonRandom = PlaceCaptioned<TRadioButton>(*this, *GroupBoxTimerMode, "RadioButtonRandom", {208, 16, 161, 17},
                                                   "Произвольный выбор", 0);

  // What a double click on the tray icon does.
  GroupBoxIconAction =
      PlaceGroupBox(*this, "GroupBoxIconAction", {8, 312, 377, 41}, " Двойной щелчок левой кнопкой на иконке: ", 4);
  RadioButtonShowWin = PlaceCaptioned<TRadioButton>(*this, *GroupBoxIconAction, "RadioButtonShowWin", {16, 16, 169, 17},
                                                    "Показать окно настроек", 0);
  // Radio buttons exclude each other only within one parent. The separate group boxes let this
  // default stand beside RadioButtonSeq, which is checked as well.
  RadioButtonShowWin->SetChecked(true);
  RadioButtonChangePic = PlaceCaptioned<TRadioButton>(*this, *GroupBoxIconAction, "RadioButtonChangePic",
                                                      {208, 16, 161, 17}, "Сменить фон", 1);
}

void TFormMain::CreateNonVisualComponents() {
  // Stopped at one second until the settings and the start sequence set it up.
  ChangeTimer = &TComponent::Create<TTimer>(*this);
  ChangeTimer->SetName("ChangeTimer");
  // Disabled before the handler is bound, so no tick reaches ChangeTimerTimer while components are
  // still being created.
  ChangeTimer->SetEnabled(false);
  ChangeTimer->SetInterval(1000);
  ChangeTimer->OnTimer = Bind(this, &TFormMain::ChangeTimerTimer);

  // The tray icon: Active is set before the options, so that they hide the application window
  // at once; Loaded adds the icon.
  TrayIcon = &TComponent::Create<TupTrayIcon>(*this);
  TrayIcon->SetName("TrayIcon");
  TrayIcon->SetActive(true);
  TrayIcon->SetOptions({tioHideAppToTray, tioHideIconWhenRestored});
  // The notification area shows small icons: the image drawn for the system's small-icon size.
  TrayIcon->Icon()->LoadFromResourceName(Application.Instance(), "MAINICON", GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON));
  TrayIcon->SetHint("Solvanta' Tapestrel");
  // PopupMenuMain must already exist, so CreateMenus has to run before this function; otherwise
  // the icon would be given a null menu.
  TrayIcon->SetRightButtonMenu(PopupMenuMain);
  // The handler also receives DoDefaultProcessing by reference, through which it can tell the icon
  // whether to go on with its own reaction to the double click.
  TrayIcon->SetOnDblClick(Bind(this, &TFormMain::TrayIconDblClick));

  OpenPictureDialog1 = &TComponent::Create<TOpenPictureDialog>(*this);
  OpenPictureDialog1->SetName("OpenPictureDialog1");
  // Several files can be chosen at once, so code that uses the dialog has to go through all the
  // chosen names, not just one.
  OpenPictureDialog1->Options = ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing;

  FastShellLink1 = &TComponent::Create<TFastShellLink>(*this);
  FastShellLink1->SetName("FastShellLink1");
  // The shell's Startup folder holds the shortcuts that Windows runs when the user logs on, which
  // is what CheckBoxStart offers. These lines only describe the link; UpdateStartupLink is the
  // method that acts on it.
  FastShellLink1->CreateIn().ShellFolder = sfStartup;
  FastShellLink1->CreateIn().CreatePath = true;
  FastShellLink1->LinkName = "My New ShellLink";
  FastShellLink1->RunAs = raNormal;
}
