// Windows icons: .ico files and the program's icon resources.

#include <vector>

#include "base/Exceptions.h"
#include "formats/IconFormat.h"
#include "win/graphics/Icon.h"
#include "win/system/Files.h"

namespace {
// Measures the icon through its bitmaps, giving 0 x 0 when there is no icon or a query fails. A
// monochrome mask of 32 x 64 means an icon of 32 x 32.
SIZE ImageSizeOf(HICON icon) {
  SIZE size{};
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return size;
  // GetIconInfo creates both bitmaps for the caller, who must delete them; the wrappers do so on
  // return.
  UniqueHBitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bitmap{};
  if (color && GetObjectA(color.Get(), sizeof(bitmap), &bitmap)) {
    size = {bitmap.bmWidth, bitmap.bmHeight};
  } else if (mask && GetObjectA(mask.Get(), sizeof(bitmap), &bitmap)) {
    // A monochrome icon keeps its AND and XOR masks one above the other.
    size = {bitmap.bmWidth, bitmap.bmHeight / 2};
  }
  return size;
}
}  // namespace

int TIcon::Width() const { return GetSystemMetrics(SM_CXICON); }
int TIcon::Height() const { return GetSystemMetrics(SM_CYICON); }

void TIcon::SetHandle(HICON icon) {
  FHandle.Reset(icon);
  FImageSize = ImageSizeOf(icon);
  Changed();
}

void TIcon::Assign(const TIcon* source) {
  // SetHandle takes ownership, so the source's icon is copied; sharing one handle would destroy it
  // twice.
  SetHandle(source && source->Handle() ? CopyIcon(source->Handle()) : nullptr);
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const char* name) { LoadFromResourceName(instance, name, 0, 0); }

void TIcon::LoadFromResourceName(HINSTANCE instance, const char* name, int width, int height) {
  // With both sizes 0 this flag selects the system's large-icon size; without it, zeros would mean
  // the resource's actual size.
  const UINT flags = width == 0 && height == 0 ? LR_DEFAULTSIZE : 0;
  HICON icon = static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, width, height, flags));
  if (!icon) throw EInvalidGraphic(Format("Resource %s not found", name));
  SetHandle(icon);
}

void TIcon::LoadFromFile(const TFilePath& fileName) {
  const std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  const auto entry =
      ChooseIconImage(bytes.data(), bytes.size(), GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  if (!entry) throw EInvalidImage("Icon image is not valid");
  // Width and height 0: the icon is made at the size of the image itself.
  HICON icon = CreateIconFromResourceEx(const_cast<uint8_t*>(bytes.data()) + entry->Offset, entry->Size, TRUE,
                                        0x00030000, 0, 0, LR_DEFAULTCOLOR);
  if (!icon) throw EInvalidImage("Icon image is not valid");
  // Reached only once the new icon exists, so a failed load keeps the old one.
  SetHandle(icon);
}

void TIcon::Draw(TCanvas& canvas, const RECT& rect) {
  if (Empty()) return;
  // Only the rectangle's corner counts: a 16 x 16 icon covers 16 x 16 pixels even in a 100 x 100
  // rectangle.
  DrawIconEx(canvas.Handle(), rect.left, rect.top, FHandle.Get(), FImageSize.cx, FImageSize.cy, 0, nullptr, DI_NORMAL);
}
