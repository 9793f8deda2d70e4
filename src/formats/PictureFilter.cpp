#include "formats/PictureFilter.h"

const std::vector<TPictureFormat>& PictureFormats() {
  static const std::vector<TPictureFormat> formats = {
      {"jpg", "JPEG Image File"}, {"jpeg", "JPEG Image File"}, {"bmp", "Bitmaps"},
      {"ico", "Icons"},           {"emf", "Enhanced Metafiles"}, {"wmf", "Metafiles"},
  };
  return formats;
}

std::string PictureFilter(const std::vector<TPictureFormat>& formats) {
  std::string all;
  std::string entries;
  for (const TPictureFormat& format : formats) {
    const std::string pattern = "*." + format.Extension;
    if (!all.empty()) all += ';';
    all += pattern;
    entries += '|' + format.Description + " (" + pattern + ")|" + pattern;
  }
  return "All (" + all + ")|" + all + entries;
}

std::string SystemFilter(const std::string& filter) {
  std::string result = filter;
  for (char& c : result)
    if (c == '|') c = '\0';
  result += '\0';
  result += '\0';
  return result;
}
