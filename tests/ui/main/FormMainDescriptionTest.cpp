// The window description's controls: each one where the description puts it, with its
// class, parent, place, size, text, hint and settings, and the tab order through them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ControlInput.h"
#include "support/MainFormSession.h"
#include "support/WineTestSupport.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/ListView.h"
#include "win/controls/Panel.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"

namespace {

// A table with one row per control drives the main test: a row holds functions that find the
// control and its parent, a class check, and the values to compare with the live windows of a
// shown form. IsA wraps dynamic_cast in a plain function so that a row can store it. The other
// tests read properties from the form, switch radio buttons and step the focus with Tab. The
// fixture makes a new session for each test, so control states do not carry over. Sizes are pixels
// at 96 per inch and hold only at that density.
template <typename T>
bool IsA(TWinControl* control) {
  return dynamic_cast<T*>(control) != nullptr;
}

// A label sizes itself to its text.
constexpr int kAutoSize = -1;

// Controls are reached through functions because the table is built before any form exists, and
// each test has a form of its own. Left and Top count from the parent's client area. kAutoSize in
// Width exempts the height from the exact comparison as well.
struct ControlRow {
  const char* Name;
  TWinControl* (*Get)(TFormMain&);
  bool (*IsKind)(TWinControl*);
  const char* Kind;
  TWinControl* (*Parent)(TFormMain&);  // nullptr: the window itself
  int Left, Top, Width, Height;
  const char* Text;
  const char* Hint;
  int TabOrder;  // -1: none set
};

// Fills two fields, Name and Get: CONTROL(EditMin) gives "EditMin" and a lambda returning
// f.EditMin. The lambda captures nothing, so it converts to a function pointer, and its stated
// return type turns each control class into TWinControl*.
#define CONTROL(name) #name, [](TFormMain & f) -> TWinControl* { return f.name; }
// Fills IsKind and Kind from one class name, so the check and its failure text cannot differ.
#define KIND(type) IsA<type>, #type
#define ON(parent) [](TFormMain& f) -> TWinControl* { return f.parent; }
#define ON_FORM nullptr

// The fields are positional and must keep the order of ControlRow. Tab orders count among the
// children of one parent, so they start at 0 again in each group. They need not follow the layout:
// GroupBoxSetup lies lowest, at 360, yet has 2, before GroupBoxTimerMode at 264 with 3.
const ControlRow kControls[] = {
    {CONTROL(GroupBoxPictures), KIND(TGroupBox), ON_FORM, 8, 0, 377, 185, " Список фоновых изображений: ", "", 0},
    {CONTROL(ListViewPictures), KIND(TListView), ON(GroupBoxPictures), 8, 16, 201, 138, "", "Список картинок", 0},
    {CONTROL(ButtonLoadPicture), KIND(TSpeedButton), ON(GroupBoxPictures), 216, 16, 25, 25, "", "Добавить рисунки", -1},
    {CONTROL(ButtonClearPicture), KIND(TSpeedButton), ON(GroupBoxPictures), 240, 16, 25, 25, "",
     "Очистить список рисунков", -1},
    {CONTROL(ButtonDeletePicture), KIND(TSpeedButton), ON(GroupBoxPictures), 264, 16, 25, 25, "",
     "Удалить выделенные рисунки из списка", -1},
    {CONTROL(ButtonSetCurrent), KIND(TSpeedButton), ON(GroupBoxPictures), 288, 16, 25, 25, "",
     "Сделать текущий рисунок фоном", -1},
    {CONTROL(ButtonHelp), KIND(TSpeedButton), ON(GroupBoxPictures), 312, 16, 25, 25, "", "Справка по программе", -1},
    {CONTROL(ButtonClose), KIND(TSpeedButton), ON(GroupBoxPictures), 336, 16, 25, 25, "", "Закрыть окно настроек", -1},
    {CONTROL(Panel1), KIND(TPanel), ON(GroupBoxPictures), 216, 48, 153, 107, "", "", 2},
    {CONTROL(Image1), KIND(TImage), ON(Panel1), 1, 1, 150, 105, "", "Картинка", -1},
    {CONTROL(CheckBoxPreview), KIND(TCheckBox), ON(GroupBoxPictures), 48, 160, 137, 17, "Просмотр", "", 1},
    {CONTROL(LabelSize), KIND(TLabel), ON(GroupBoxPictures), 216, 160, kAutoSize, kAutoSize, "", "", -1},
    {CONTROL(GroupBoxTimer), KIND(TGroupBox), ON_FORM, 8, 192, 377, 65, " Таймер: ", "", 1},
    {CONTROL(Label1), KIND(TLabel), ON(GroupBoxTimer), 8, 16, kAutoSize, kAutoSize, "Менять фон каждые:", "", -1},
    {CONTROL(EditHour), KIND(TSpinEdit), ON(GroupBoxTimer), 128, 12, 41, 22, "0", "", 0},
    {CONTROL(Label2), KIND(TLabel), ON(GroupBoxTimer), 176, 16, kAutoSize, kAutoSize, "час.", "", -1},
    {CONTROL(EditMin), KIND(TSpinEdit), ON(GroupBoxTimer), 208, 12, 41, 22, "30", "", 1},
    {CONTROL(Label3), KIND(TLabel), ON(GroupBoxTimer), 256, 16, kAutoSize, kAutoSize, "мин.", "", -1},
    {CONTROL(EditSec), KIND(TSpinEdit), ON(GroupBoxTimer), 288, 12, 41, 22, "0", "", 2},
    {CONTROL(Label4), KIND(TLabel), ON(GroupBoxTimer), 336, 16, kAutoSize, kAutoSize, "сек.", "", -1},
    {CONTROL(ButtonStartStop), KIND(TSpeedButton), ON(GroupBoxTimer), 8, 40, 105, 17, "Старт", "", -1},
    {CONTROL(ButtonApply), KIND(TSpeedButton), ON(GroupBoxTimer), 256, 40, 105, 17, "Применить", "", -1},
    {CONTROL(GroupBoxSetup), KIND(TGroupBox), ON_FORM, 8, 360, 377, 41, " Настройки: ", "", 2},
    {CONTROL(CheckBoxStart), KIND(TCheckBox), ON(GroupBoxSetup), 8, 16, 169, 17, "Старт при загрузке Windows", "", 0},
    {CONTROL(CheckBoxChange), KIND(TCheckBox), ON(GroupBoxSetup), 184, 16, 185, 17, "Менять фон при старте", "", 1},
    {CONTROL(GroupBoxTimerMode), KIND(TGroupBox), ON_FORM, 8, 264, 377, 41, " Смена фонов по таймеру: ", "", 3},
    {CONTROL(RadioButtonSeq), KIND(TRadioButton), ON(GroupBoxTimerMode), 16, 16, 169, 17, "Последовательно по списку",
     "", 1},
    {CONTROL(RadioButtonRandom), KIND(TRadioButton), ON(GroupBoxTimerMode), 208, 16, 161, 17, "Произвольный выбор", "",
     0},
    {CONTROL(GroupBoxIconAction), KIND(TGroupBox), ON_FORM, 8, 312, 377, 41,
     " Двойной щелчок левой кнопкой на иконке: ", "", 4},
    {CONTROL(RadioButtonShowWin), KIND(TRadioButton), ON(GroupBoxIconAction), 16, 16, 169, 17, "Показать окно настроек",
     "", 0},
    {CONTROL(RadioButtonChangePic), KIND(TRadioButton), ON(GroupBoxIconAction), 208, 16, 161, 17, "Сменить фон", "", 1},
};

#undef CONTROL
#undef KIND
#undef ON
#undef ON_FORM

// The rectangle is mapped as two points, so both corners move from screen to parent client
// coordinates and the size is kept.
RECT PlaceInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class FormMainDescription : public testing::Test {
protected:
  // Must stay declared before Form, whose initialiser calls it; members are initialised in the
  // order of their declaration.
  MainFormSession Session;
  TFormMain& Form = Session.Form();
};

}  // namespace

TEST_F(FormMainDescription, EveryControlHasItsClassParentPlaceSizeAndText) {
  // The list of pictures makes its window when the settings window first shows; every other
  // control has its window with the form's.
  EXPECT_FALSE(Form.ListViewPictures->HandleAllocated());
  Form.Show();
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.Name);
    TWinControl* control = row.Get(Form);
    // A missing control ends the test here, since everything below uses the pointer. The EXPECT
    // checks let the remaining rows run, and the trace names the row that failed.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Name(), row.Name);
    EXPECT_TRUE(row.IsKind(control)) << "not a " << row.Kind;
    TWinControl* parent = row.Parent ? row.Parent(Form) : &Form;
    EXPECT_EQ(control->Parent(), parent);
    // The form owns nested controls too, whatever their parent: EditMin sits in GroupBoxTimer but
    // belongs to the form.
    EXPECT_EQ(control->Owner(), &Form);
    ASSERT_TRUE(control->HandleAllocated());
    HWND window = control->Handle();
    EXPECT_EQ(GetParent(window), parent->Handle());
    RECT place = PlaceInParent(window);
    if (auto* spin = dynamic_cast<TSpinEdit*>(control)) {
      // The field and, beside it, its arrows take the bounds together.
      const RECT arrows = PlaceInParent(spin->ArrowsHandle());
      EXPECT_EQ(GetParent(spin->ArrowsHandle()), parent->Handle());
      EXPECT_EQ(arrows.left, place.right);
      EXPECT_EQ(arrows.top, place.top);
      EXPECT_EQ(arrows.bottom, place.bottom);
      // EditMin starts at 208, and with the arrows added it must end at 249, the 41 pixels of its
      // row. Without this step the width check would measure the field alone.
      place.right = arrows.right;
    }
    EXPECT_EQ(place.left, row.Left);
    EXPECT_EQ(place.top, row.Top);
    // The marker appears only in TLabel rows, which is what makes the static_cast valid. A label's
    // size depends on the font, so it is only required to be more than nothing.
    if (row.Width == kAutoSize) {
      auto* label = static_cast<TLabel*>(control);
      EXPECT_TRUE(label->AutoSize());
      EXPECT_GT(place.bottom - place.top, 0);
      // LabelSize starts with no text and may have no width, though it still needs a height.
      if (!std::string(row.Text).empty()) {
        EXPECT_GT(place.right - place.left, 0);
      }
    } else {
      EXPECT_EQ(place.right - place.left, row.Width);
      EXPECT_EQ(place.bottom - place.top, row.Height);
    }
    EXPECT_EQ(TextOf(window), row.Text);
    EXPECT_EQ(control->Hint(), row.Hint);
    EXPECT_EQ(control->TabOrder(), row.TabOrder);
  }
}

TEST_F(FormMainDescription, ControlsHaveTheirSettings) {
  struct Spin {
    TSpinEdit* Edit;
    int Max;
  };
  // The highest values that fit a clock: 23 hours, 59 minutes, 59 seconds.
  for (const Spin& spin : {Spin{Form.EditHour, 23}, Spin{Form.EditMin, 59}, Spin{Form.EditSec, 59}}) {
    SCOPED_TRACE(spin.Edit->Name());
    EXPECT_EQ(spin.Edit->MinValue(), 0);
    EXPECT_EQ(spin.Edit->MaxValue(), spin.Max);
  }
  struct Tool {
    TSpeedButton* Button;
    int GlyphSize;
  };
  for (const Tool& tool :
       {Tool{Form.ButtonLoadPicture, 16}, Tool{Form.ButtonClearPicture, 16}, Tool{Form.ButtonDeletePicture, 16},
        Tool{Form.ButtonSetCurrent, 16}, Tool{Form.ButtonHelp, 16}, Tool{Form.ButtonClose, 18}}) {
    SCOPED_TRACE(tool.Button->Name());
    EXPECT_TRUE(tool.Button->Flat());
    EXPECT_EQ(tool.Button->NumGlyphs(), 2);
    BITMAP glyph{};
    ASSERT_TRUE(GetObjectA(tool.Button->Glyph(), sizeof(glyph), &glyph));
    // The bitmap holds two square pictures side by side, in line with NumGlyphs: 32 x 16 for a
    // 16-pixel glyph, 36 x 18 for ButtonClose.
    EXPECT_EQ(glyph.bmWidth, 2 * tool.GlyphSize);
    EXPECT_EQ(glyph.bmHeight, tool.GlyphSize);
  }
  for (TSpeedButton* button : {Form.ButtonStartStop, Form.ButtonApply}) {
    SCOPED_TRACE(button->Name());
    EXPECT_FALSE(button->Flat());
    // These two buttons show only their text, so they have no bitmap at all.
    EXPECT_EQ(button->Glyph(), nullptr);
  }
  EXPECT_TRUE(Form.Image1->Stretch());
  EXPECT_EQ(Form.Panel1->BevelOuter(), bvRaised);
  EXPECT_EQ(Form.Panel1->BevelInner(), bvNone);
  EXPECT_TRUE(Form.RadioButtonSeq->Checked());
  EXPECT_FALSE(Form.RadioButtonRandom->Checked());
  EXPECT_TRUE(Form.RadioButtonShowWin->Checked());
  EXPECT_FALSE(Form.RadioButtonChangePic->Checked());
}

TEST_F(FormMainDescription, EachGroupOfRadioButtonsHoldsOneChoice) {
  // The two pairs have different parents, so a choice in one must leave the other alone. After
  // each change the test looks at both: the partner must go off and the other pair must stay as it
  // was.
  Form.RadioButtonChangePic->SetChecked(true);
  EXPECT_FALSE(Form.RadioButtonShowWin->Checked());
  EXPECT_TRUE(Form.Image1->Stretch());
  EXPECT_EQ(Form.Panel1->BevelOuter(), bvRaised);
  EXPECT_EQ(Form.Panel1->BevelInner(), bvNone);
  EXPECT_TRUE(Form.RadioButtonSeq->Checked());
  Form.RadioButtonRandom->SetChecked(true);
  EXPECT_FALSE(Form.RadioButtonSeq->Checked());
  EXPECT_TRUE(Form.RadioButtonChangePic->Checked());
  // By now both pairs have left their first choice, so going back in one shows that the other does
  // not go back with it.
  Form.RadioButtonShowWin->SetChecked(true);
  EXPECT_FALSE(Form.RadioButtonChangePic->Checked());
  EXPECT_TRUE(Form.RadioButtonRandom->Checked());
}

TEST_F(FormMainDescription, TheTabKeyGoesThroughTheGroupsInTheirOrder) {
  Form.Show();
  // Key presses go to the foreground window, so the test cannot start before the form has become
  // it.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == Form.Handle(); }));
  // Speed buttons, labels and the panel are no tab stops. A pair of radio buttons is one stop, at
  // its checked button: RadioButtonSeq is visited although RadioButtonRandom has the lower tab
  // order. CheckBoxStart comes before the radio buttons because its group has tab order 2.
  const std::vector<TWinControl*> expected = {Form.ListViewPictures, Form.CheckBoxPreview, Form.EditHour,
                                              Form.EditMin,          Form.EditSec,         Form.CheckBoxStart,
                                              Form.CheckBoxChange,   Form.RadioButtonSeq,  Form.RadioButtonShowWin};
  expected.front()->SetFocus();
  std::vector<TWinControl*> visited{TWinControl::FromHandle(GetFocus())};
  for (size_t i = 0; i < expected.size(); ++i) {
    // Taken before the key press, because the focus moves only when the key's message is handled.
    // Without the wait for a different window, the old control could be noted twice.
    HWND before = GetFocus();
    PressKey(VK_TAB);
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() != before; }));
    visited.push_back(TWinControl::FromHandle(GetFocus()));
  }
  // Nine presses after the starting control give ten entries, the last being the first control
  // again, so the way round from the end to the start is tested too.
  std::vector<TWinControl*> round(expected);
  round.push_back(expected.front());
  EXPECT_EQ(visited, round);
}
