/*
 * Builds a file dialog's filter as label|pattern pairs joined by bars, then turns it into the
 * null-separated form.
 */
#include "formats/PictureFilter.h"

std::string PictureFilter(std::span<const TPictureFormat> formats) {
  std::string all;
  std::string entries;
  for (const TPictureFormat& format : formats) {
    const std::string pattern = std::string("*.") + format.Extension;
    if (!all.empty()) all += ';';
    all += pattern;
    // The bar goes before each entry, so the list never ends in one.
    entries += '|';
    entries += format.Description;
    entries += " (" + pattern + ")|" + pattern;
  }
  return "All (" + all + ")|" + all + entries;
}

std::string SystemFilter(const std::string& filter) {
  std::string result = filter;
  for (char& c : result)
    if (c == '|') c = '\0';
  // The first null ends the last pattern, the second the whole list.
  result += '\0';
  result += '\0';
  return result;
}
