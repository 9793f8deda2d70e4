#include "win/window/ScreenDensity.h"

#include "win/system/Handles.h"

int ScreenPixelsPerInch() {
  // The system's density is fixed for the life of a process that is aware of it.
  static const int pixelsPerInch = [] {
    UniqueWindowDc screen(nullptr);
    const int value = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return value > 0 ? value : kDesignPixelsPerInch;
  }();
  return pixelsPerInch;
}

std::string PictureResourceForScreen(HINSTANCE instance, const char* name, LPCSTR type, int designSize) {
  for (int size = ScaledToScreen(designSize); size > designSize; --size) {
    const std::string drawn = std::string(name) + "_" + std::to_string(size);
    if (FindResourceA(instance, drawn.c_str(), type)) return drawn;
  }
  return name;
}
