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
  // Shapes that reach thousands of frames past their frame.
  const std::vector<std::string> refused = {"huge-ellipse.emf", "huge-ellipse.wmf"};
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
    if (mustRefuse) EXPECT_EQ(message, "Metafile is not valid") << name;
  }
}
