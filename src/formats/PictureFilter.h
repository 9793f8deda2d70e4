#pragma once
// The filter of the picture open dialog, made from the picture formats that the graphics
// classes read: an entry for all of them first, then one per format, in the form
// "text|pattern|text|pattern".

#include <string>
#include <vector>

struct TPictureFormat {
  std::string Extension;    // without the point: "jpg"
  std::string Description;  // "JPEG Image File"
};

// The formats, the most recently registered first.
const std::vector<TPictureFormat>& PictureFormats();

// "All (*.a;*.b)|*.a;*.b|A (*.a)|*.a|B (*.b)|*.b".
std::string PictureFilter(const std::vector<TPictureFormat>& formats);

// The filter in the form the system's file dialogs take: each text and pattern ended by a
// zero character, the whole ended by another.
std::string SystemFilter(const std::string& filter);
