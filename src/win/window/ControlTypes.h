#pragma once
// Values the controls share: colours (an RGB value, or a system colour by its index),
// mouse cursors and font styles.

#include <windows.h>

#include <cstdint>

using TColor = std::uint32_t;

// A system colour: the top bit set, the COLOR_* index below it.
constexpr TColor SystemColor(int index) { return 0x80000000u | static_cast<TColor>(index); }
constexpr bool IsSystemColor(TColor color) { return (color & 0x80000000u) != 0; }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);

// The RGB value that a colour stands for now.
inline COLORREF ColorToRGB(TColor color) {
  return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFFu)) : static_cast<COLORREF>(color);
}

enum class TCursor { crDefault, crArrow, crHandPoint };
using enum TCursor;

// The system cursor of a cursor value; nullptr for crDefault (the window class decides).
inline HCURSOR CursorHandle(TCursor cursor) {
  switch (cursor) {
    case crArrow:
      return LoadCursor(nullptr, IDC_ARROW);
    case crHandPoint:
      return LoadCursor(nullptr, IDC_HAND);
    case crDefault:
      break;
  }
  return nullptr;
}

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
