#pragma once
// Draws on a device context that someone else owns: a bitmap's memory DC, a paint DC.

#include <windows.h>

class TGraphic;

class TCanvas {
public:
  TCanvas() = default;
  explicit TCanvas(HDC dc) : FHandle(dc) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return FHandle; }
  void SetHandle(HDC dc) { FHandle = dc; }

  // The graphic at its own size, top-left corner at (x, y).
  void Draw(int x, int y, TGraphic& graphic);
  // The graphic scaled to `rect` (an icon keeps its own size, at the rectangle's corner).
  void StretchDraw(const RECT& rect, TGraphic& graphic);
  void FillRect(const RECT& rect, COLORREF color);

private:
  HDC FHandle = nullptr;
};
