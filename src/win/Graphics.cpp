/*
 * Gives an icon its handle and the system's large-icon size. Each new handle passes through
 * SetHandle, which destroys the one held before and only then fires OnChange.
 */
#include "win/Graphics.h"

#include "win/Exceptions.h"

int TIcon::Width() const { return GetSystemMetrics(SM_CXICON); }
int TIcon::Height() const { return GetSystemMetrics(SM_CYICON); }

void TIcon::SetHandle(HICON icon) {
  FHandle.Reset(icon);
  Changed();
}

void TIcon::Assign(const TIcon* source) {
  // CopyIcon makes a separate handle, so each object destroys its own.
  SetHandle(source && source->Handle() ? CopyIcon(source->Handle()) : nullptr);
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const char* name) {
  HICON icon = static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  if (!icon) throw EInvalidGraphic(Format("Resource %s not found", name));
  SetHandle(icon);
}

void TIcon::LoadFromFile(const std::string& fileName) {
  (void)fileName;
  throw EInvalidImage("Icon image is not valid");
}

void TIcon::Draw(TCanvas&, const RECT&) {}
