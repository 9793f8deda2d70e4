#pragma once
// Which reader renders a row's picture: chosen by the extension of the row's caption alone,
// never by the file's content.

#include <string>

#include "formats/GraphicFormats.h"

// The caption's text from its last dot to the end, dot included, with a to z upper-cased;
// empty when there is no dot.
std::string UpperCasedExtension(const std::string& caption);

// The reader for an upper-cased extension: ".BMP" and ".GIF" read as Windows bitmaps,
// ".JPG" and ".JPEG" as JPEG, ".ICO" as an icon, ".EMF" and ".WMF" as a metafile; anything
// else reads nothing (gkNone). The comparison is exact.
TGraphicKind PictureKindOfExtension(const std::string& upperCasedExtension);
