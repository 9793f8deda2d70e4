#pragma once
// The graphics classes: pictures that load from files, report their size and draw on a
// canvas (Windows bitmaps, JPEG pictures through libjpeg, icons, metafiles), and the canvas.

#include <windows.h>

#include <memory>
#include <string>

#include "win/Component.h"
#include "win/Handles.h"

class TCanvas;

class TGraphic : public TObject {
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void LoadFromFile(const std::string& fileName) = 0;
  // Draws the picture with its top-left corner at `rect`'s, scaled to `rect`.
  virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;

  TNotifyEvent OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// A Windows icon. The size it reports is the system's large-icon size.
class TIcon : public TGraphic {
public:
  TIcon() = default;
  int Width() const override;
  int Height() const override;
  bool Empty() const override { return !FHandle; }
  void LoadFromFile(const std::string& fileName) override;
  void Draw(TCanvas& canvas, const RECT& rect) override;

  HICON Handle() const { return FHandle.Get(); }
  // Takes ownership of `icon`.
  void SetHandle(HICON icon);
  // Copies another icon (none clears this one).
  void Assign(const TIcon* source);
  // Loads an icon resource of the program at its natural size.
  void LoadFromResourceName(HINSTANCE instance, const char* name);

private:
  UniqueHIcon FHandle;
};
