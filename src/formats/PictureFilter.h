#pragma once
// The filter of the picture open dialog, made from the table of picture formats: an entry for
// all of them first, then one per format, in the form "text|pattern|text|pattern".

#include <span>
#include <string>

#include "formats/PictureFormats.h"

// "All (*.a;*.b)|*.a;*.b|A (*.a)|*.a|B (*.b)|*.b".
std::string PictureFilter(std::span<const TPictureFormat> formats);

// The filter in the form the system's file dialogs take: each text and pattern ended by a
// zero character, the whole ended by another.
std::string SystemFilter(const std::string& filter);
