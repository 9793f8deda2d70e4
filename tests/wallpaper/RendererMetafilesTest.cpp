// Every metafile the fuzz harnesses start from, and shapes far larger than their frames,
// through the real render: each is refused or drawn, and none keeps the renderer busy.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RendererSession.h"
#include "support/ExceptionMessage.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"

namespace {
// Far longer than any metafile of these takes; a render still running then never ends.
constexpr DWORD kRenderBoundMs = 60000;

// Ends the test program with a failure when a render is still running after the bound: a
// render that never returns cannot be failed any other way.
class TRenderWatchdog {
public:
  explicit TRenderWatchdog(std::string what) : FWhat(std::move(what)) {
    FDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    FThread = CreateThread(nullptr, 0, &TRenderWatchdog::Watch, this, 0, nullptr);
  }
  ~TRenderWatchdog() {
    SetEvent(FDone);
    WaitForSingleObject(FThread, INFINITE);
    CloseHandle(FThread);
    CloseHandle(FDone);
  }
  TRenderWatchdog(const TRenderWatchdog&) = delete;
  TRenderWatchdog& operator=(const TRenderWatchdog&) = delete;

private:
  static DWORD WINAPI Watch(void* parameter) {
    auto* self = static_cast<TRenderWatchdog*>(parameter);
    if (WaitForSingleObject(self->FDone, kRenderBoundMs) == WAIT_TIMEOUT) {
      std::fprintf(stderr, "FAILED: the render of %s still runs after %lu ms\n", self->FWhat.c_str(),
                   static_cast<unsigned long>(kRenderBoundMs));
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 1);
    }
    return 0;
  }

  std::string FWhat;
  HANDLE FDone = nullptr;
  HANDLE FThread = nullptr;
};

struct TMetafileFile {
  std::string Path;  // where it is now
  std::string Name;  // the name it is listed under
};

// Every file of a folder of the fuzz corpus, listed with the folder's extension (saved inputs
// have none).
void AddCorpus(std::vector<TMetafileFile>& files, const std::string& folder, const std::string& extension) {
  const std::string directory = WindowsPathOf(EnvironmentValue("KORVEX_SOURCE_DIR") + "/fuzz/corpus/" + folder) + "\\";
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << directory;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = found.cFileName;
    if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension))
      name += extension;
    files.push_back({directory + found.cFileName, "corpus-" + name});
  } while (FindNextFileA(search, &found));
  FindClose(search);
}
}  // namespace

TEST(RendererMetafiles, EachIsRefusedOrDrawnWithinABoundOfTime) {
  std::vector<TMetafileFile> files;
  AddCorpus(files, "emf", ".emf");
  AddCorpus(files, "wmf", ".wmf");
  ASSERT_GE(files.size(), 10u);
  // The pictures of the tests, which draw.
  const std::vector<std::string> drawn = {"picture.emf", "picture.wmf"};
  std::vector<std::string> refused = kHugeShapeMetafiles;
  refused.insert(refused.end(), kCostlyMetafiles.begin(), kCostlyMetafiles.end());
  for (const std::string& name : drawn) files.push_back({TestPicture(name), name});
  for (const std::string& name : refused) files.push_back({TestPicture(name), name});

  std::vector<TRow> rows;
  for (const TMetafileFile& file : files) rows.push_back({"", file.Name, 0});
  RendererSession session(rows);
  for (const TMetafileFile& file : files)
    ASSERT_TRUE(CopyFileA(file.Path.c_str(), session.PicturePath(file.Name).c_str(), FALSE)) << file.Path;

  for (size_t row = 0; row < files.size(); ++row) {
    const std::string& name = files[row].Name;
    DeleteFileA(session.WorkBitmap().c_str());
    std::string message;
    {
      TRenderWatchdog watchdog(name);
      message = MessageOf([&] { session.Form().ChangeWallpaper(static_cast<int>(row)); });
    }
    const bool mustDraw = std::find(drawn.begin(), drawn.end(), name) != drawn.end();
    const bool mustRefuse = std::find(refused.begin(), refused.end(), name) != refused.end();
    if (mustDraw || message == kNoException) {
      EXPECT_EQ(message, kNoException) << name;
      EXPECT_FALSE(ReadFileBytes(session.WorkBitmap()).empty()) << name;
    } else {
      EXPECT_EQ(message, "Metafile is not valid") << name;
    }
    if (mustRefuse) {
      EXPECT_EQ(message, "Metafile is not valid") << name;
    }
  }
}

namespace {
// An enhanced metafile as the system records one, of the kinds of drawing pictures are made
// of: shapes, lines with a wide pen, text in a font of its own, under a window and viewport
// of their own; 4 by 3 centimetres.
void RecordEnhancedMetafile(const std::string& path) {
  const RECT frame{0, 0, 4000, 3000};
  HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
  ASSERT_NE(dc, nullptr);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 400, 300, nullptr);
  SetViewportExtEx(dc, 151, 113, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 6, RGB(0, 0, 160));
  HBRUSH brush = CreateSolidBrush(RGB(200, 40, 40));
  HFONT font = CreateFontA(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SelectObject(dc, font);
  Rectangle(dc, 10, 10, 390, 290);
  Ellipse(dc, 40, 40, 200, 200);
  const POINT line[] = {{220, 40}, {380, 120}, {220, 200}};
  Polyline(dc, line, 3);
  TextOutA(dc, 60, 220, "Tapestrel", 9);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

// The same drawing as a Windows metafile with a placeable header of 4 by 3 inches (in
// 1440ths of an inch), its window on that box.
void RecordPlaceableMetafile(const std::string& path) {
  HDC dc = CreateMetaFileA(nullptr);
  ASSERT_NE(dc, nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 5760, 4320, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 60, RGB(0, 0, 160));
  HBRUSH brush = CreateSolidBrush(RGB(200, 40, 40));
  HFONT font = CreateFontA(-400, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SelectObject(dc, font);
  Rectangle(dc, 100, 100, 5660, 4220);
  Ellipse(dc, 400, 400, 2000, 2000);
  TextOutA(dc, 600, 3000, "Tapestrel", 9);
  HMETAFILE metafile = CloseMetaFile(dc);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
  std::string bytes(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteMetaFile(metafile);
  const int16_t header[] = {
      static_cast<int16_t>(0xCDD7), static_cast<int16_t>(0x9AC6), 0, 0, 0, 5760, 4320, 1440, 0, 0};
  uint16_t sum = 0;
  for (int16_t word : header) sum ^= static_cast<uint16_t>(word);
  std::string file(reinterpret_cast<const char*>(header), sizeof(header));
  file.append(reinterpret_cast<const char*>(&sum), 2);
  WriteFileBytes(path, file + bytes);
}
}  // namespace

TEST(RendererMetafiles, MetafilesTheSystemRecordsDraw) {
  RendererSession session({{"", "recorded.emf", 0}, {"", "recorded.wmf", 0}});
  RecordEnhancedMetafile(session.PicturePath("recorded.emf"));
  RecordPlaceableMetafile(session.PicturePath("recorded.wmf"));
  for (int row = 0; row < 2; ++row) {
    DeleteFileA(session.WorkBitmap().c_str());
    EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(row); }), kNoException) << row;
    const TBmpFileView file(ReadFileBytes(session.WorkBitmap()));
    // The rectangle's fill shows inside its frame.
    EXPECT_EQ(file.Pixel(file.Width() / 2, file.Height() * 3 / 5), RGB(200, 40, 40)) << row;
  }
}
