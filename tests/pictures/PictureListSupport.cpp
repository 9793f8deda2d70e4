#include "pictures/PictureListSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>

#include "support/FormMainProbe.h"
#include "support/WineTestSupport.h"
#include "win/Handles.h"

std::vector<PictureRow> RowsOf(TFormMain& form) {
  std::vector<PictureRow> rows;
  for (int i = 0; i < form.PictureCount(); ++i)
    rows.push_back(
        {form.PictureCaption(i), form.PictureModeText(i), form.PictureDirectory(i), form.PictureFullPath(i)});
  return rows;
}

void PrintTo(const PictureRow& row, std::ostream* out) {
  *out << "{" << row.Caption << " | " << row.ModeText << " | " << row.Directory << " | " << row.FullPath << "}";
}

std::vector<std::string> SectionLines(const std::string& fileText, const std::string& section) {
  std::vector<std::string> lines;
  bool inside = false;
  size_t pos = 0;
  while (pos < fileText.size()) {
    size_t end = fileText.find('\n', pos);
    if (end == std::string::npos) end = fileText.size();
    std::string line = fileText.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    if (!line.empty() && line.front() == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    if (inside && !line.empty()) lines.push_back(line);
  }
  return lines;
}

size_t SaveWindowPicture(HWND window, const std::string& path) {
  RECT area;
  GetWindowRect(window, &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  UniqueWindowDc screen(nullptr);
  UniqueMemoryDc memory(CreateCompatibleDC(screen.Get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  UniqueHBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    TSelectObjectScope select(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
  }
  GdiFlush();
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const size_t size = stride * static_cast<size_t>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = static_cast<DWORD>(file.bfOffBits + size);
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
  bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  bytes.append(static_cast<const char*>(bits), size);
  WriteFileBytes(path, bytes);
  std::set<unsigned> colours;
  const auto* pixels = static_cast<const unsigned char*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
      colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
    }
  return colours.size();
}
