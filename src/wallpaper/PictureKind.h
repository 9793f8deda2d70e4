#pragma once
// Which reader renders a row's picture: chosen by the extension of the row's caption (its file
// name in wide characters) alone, never by the file's content.

#include <string>

#include "formats/PictureFormats.h"

// The reader of the format table for the caption's extension, in any letter case; and one of
// the renderer's own: ".gif" reads as a Windows bitmap, so that only a GIF file that holds a
// bitmap renders. Any other extension, and a caption without one, reads nothing (pkNone).
TPictureKind PictureKindOfCaption(const std::wstring& caption);
