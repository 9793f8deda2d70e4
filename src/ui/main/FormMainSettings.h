#pragma once
// Where the settings live: HKEY_CURRENT_USER, relative to a fresh accessor; the values of that
// key with what a fresh key holds, each with the member of the settings window that holds it
// while the program runs. A value without its holder, or a holder named by two values, does
// not build.

#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "ProgramNames.h"
#include "ui/main/FormMain.h"

// How a value is held, by kind of holder; Members() names every member of the window that the
// holder uses.

// A check box: 1 checks it, 0 clears it.
struct TCheckBoxHolds {
  TCheckBox* TFormMain::*Box;
  constexpr auto Members() const { return std::tuple(Box); }
};
// The preview's check box, with the pane shown or hidden to match; a failed reading clears it.
struct TPreviewHolds {
  TCheckBox* TFormMain::*Box;
  constexpr auto Members() const { return std::tuple(Box); }
};
// A time field: the number as its text.
struct TTimeFieldHolds {
  TSpinEdit* TFormMain::*Edit;
  constexpr auto Members() const { return std::tuple(Edit); }
};
// Two radio buttons: 0 checks `OnZero`, any other number `OnNonzero` and then runs
// `AfterNonzero` when there is one.
struct TRadioPairHolds {
  TRadioButton* TFormMain::*OnZero;
  TRadioButton* TFormMain::*OnNonzero;
  void (TFormMain::*AfterNonzero)() = nullptr;
  constexpr auto Members() const { return std::tuple(OnZero, OnNonzero); }
};
// The change timer, running or stopped, with the captions that tell it.
struct TTimerHolds {
  TTimer* TFormMain::*Timer;
  constexpr auto Members() const { return std::tuple(Timer); }
};
// The current row, stored as its full path; a failed reading leaves no current row.
struct TCurrentPictureHolds {
  int TFormMain::*Index;
  constexpr auto Members() const { return std::tuple(Index); }
};

using TSettingHolder =
    std::variant<TCheckBoxHolds, TPreviewHolds, TTimeFieldHolds, TRadioPairHolds, TTimerHolds, TCurrentPictureHolds>;

// A number is a DWORD value, a text a string value.
struct TSettingValue {
  const char* Name;
  std::variant<int, const char*> Default;
  TSettingHolder Holder;
};

// The table is a member of a friend of the window, so that it can name the window's own state.
struct TFormMainSettings {
  // In the order they are written and read.
  static constexpr TSettingValue Values[] = {
      {"ViewWall", 1, TPreviewHolds{&TFormMain::CheckBoxPreview}},
      {"WallNumber", "", TCurrentPictureHolds{&TFormMain::FCurrentIndex}},
      {"Timer", 0, TTimerHolds{&TFormMain::ChangeTimer}},
      {"Hour", 0, TTimeFieldHolds{&TFormMain::EditHour}},
      {"Minute", 30, TTimeFieldHolds{&TFormMain::EditMin}},
      {"Second", 0, TTimeFieldHolds{&TFormMain::EditSec}},
      {"CycleMode", 0,
       TRadioPairHolds{&TFormMain::RadioButtonSeq, &TFormMain::RadioButtonRandom, &TFormMain::ReseedRandomGenerator}},
      {"LeftButton", 0, TRadioPairHolds{&TFormMain::RadioButtonShowWin, &TFormMain::RadioButtonChangePic}},
      {"OnStart", 0, TCheckBoxHolds{&TFormMain::CheckBoxStart}},
      {"Loading", 0, TCheckBoxHolds{&TFormMain::CheckBoxChange}},
  };
};

inline constexpr const auto& kSettingValues = TFormMainSettings::Values;

namespace settings_check {

template <typename A, typename B>
constexpr bool SameMember(A a, B b) {
  if constexpr (std::is_same_v<A, B>)
    return a == b;
  else
    return false;
}

template <typename Member, typename Members>
constexpr int TimesIn(Member member, const Members& members) {
  return std::apply([member](auto... others) { return (int(SameMember(member, others)) + ... + 0); }, members);
}

// How many pairs of members the two holders share (a holder shares each member with itself).
constexpr int SharedMembers(const TSettingHolder& a, const TSettingHolder& b) {
  return std::visit(
      [](const auto& x, const auto& y) {
        const auto members = y.Members();
        return std::apply([&members](auto... own) { return (TimesIn(own, members) + ... + 0); }, x.Members());
      },
      a, b);
}

constexpr bool NamesEveryMember(const TSettingHolder& holder) {
  return std::visit(
      [](const auto& h) {
        return std::apply([](auto... members) { return ((members != nullptr) && ...); }, h.Members());
      },
      holder);
}

constexpr int MemberCount(const TSettingHolder& holder) {
  return std::visit([](const auto& h) { return int(std::tuple_size_v<decltype(h.Members())>); }, holder);
}

constexpr bool HoldsText(const TSettingHolder& holder) { return std::holds_alternative<TCurrentPictureHolds>(holder); }

constexpr bool EveryValueHasItsHolder() {
  for (const TSettingValue& value : kSettingValues)
    if (!NamesEveryMember(value.Holder)) return false;
  return true;
}

constexpr bool NoMemberHoldsTwoValues() {
  for (const TSettingValue& a : kSettingValues)
    for (const TSettingValue& b : kSettingValues)
      if (SharedMembers(a.Holder, b.Holder) != (&a == &b ? MemberCount(a.Holder) : 0)) return false;
  return true;
}

constexpr bool EveryDefaultFitsItsHolder() {
  for (const TSettingValue& value : kSettingValues)
    if (std::holds_alternative<const char*>(value.Default) != HoldsText(value.Holder)) return false;
  return true;
}

}  // namespace settings_check

static_assert(settings_check::EveryValueHasItsHolder(), "a setting names no member of the window to hold it");
static_assert(settings_check::NoMemberHoldsTwoValues(), "a member of the window holds two settings");
static_assert(settings_check::EveryDefaultFitsItsHolder(), "a setting's default is not of its holder's kind");

// The row named `name`; a name that is not in the table does not compile.
consteval const TSettingValue& SettingValue(std::string_view name) {
  for (const TSettingValue& value : kSettingValues)
    if (name == value.Name) return value;
  throw "no such setting";
}

consteval int DefaultInteger(std::string_view name) { return std::get<int>(SettingValue(name).Default); }
