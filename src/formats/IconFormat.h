#pragma once
// Icon files, as plain C++: the directory of images and the checks of each image's header,
// made before the system is handed any of its bytes.

#include <cstddef>
#include <cstdint>
#include <optional>

// Icon files: a directory of images, each a bitmap (or PNG) of its own size and depth.
struct TIconImageEntry {
  uint32_t Width = 0;  // 256 where the directory says 0
  uint32_t Height = 0;
  uint32_t BitCount = 0;
  uint32_t Offset = 0;
  uint32_t Size = 0;
};

// The image of an icon file to show at cx by cy pixels: the one nearest that size, the
// deepest among equally near ones. None when the data is not an icon file: a wrong header,
// no images, or an image that lies outside the data.
std::optional<TIconImageEntry> ChooseIconImage(const uint8_t* data, size_t size, int cx, int cy);
