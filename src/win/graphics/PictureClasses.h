#pragma once
// The picture classes by kind: the one place above the graphic base and its classes that
// knows them all, so the base (win/graphics/Graphic.h) needs none of them.

#include <memory>

#include "formats/PictureFormats.h"
#include "win/graphics/Graphic.h"

// An empty picture object of the class registered for a kind (none for pkNone).
std::unique_ptr<TGraphic> NewGraphic(TPictureKind kind);
