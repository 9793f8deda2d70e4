// The file helpers: the file written beside its target and put in its place, and the seek
// with its caller's failure message.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/ExceptionMessage.h"
#include "support/ImportSlot.h"
#include "support/WineTestSupport.h"
#include "win/system/Files.h"

namespace {

// The sizes are compared first because the subtraction is unsigned: a text of 3 characters and an
// ending of 11 would give a huge position and compare() would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Notes, in order, the flushes of files and the moves of files made through the program's
// imports, and passes each on to the system. A flush is told by the file's name (a closed file's
// handle is given out again): "flush new file" for a new file beside its target, "flush target"
// for any other.
class FlushAndMoveRecorder {
public:
  using FlushFunction = BOOL(WINAPI*)(HANDLE);
  using MoveAFunction = BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD);
  using MoveWFunction = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);

  FlushAndMoveRecorder() : FFlush("kernel32.dll", "FlushFileBuffers", &Flush) {
    Active = this;
    // The moves may go through either form of the call.
    if (ImportSlotOf("kernel32.dll", "MoveFileExA")) FMoveA.emplace("kernel32.dll", "MoveFileExA", &MoveA);
    if (ImportSlotOf("kernel32.dll", "MoveFileExW")) FMoveW.emplace("kernel32.dll", "MoveFileExW", &MoveW);
  }
  ~FlushAndMoveRecorder() { Active = nullptr; }

  const std::vector<std::string>& Calls() const { return FCalls; }

private:
  static BOOL WINAPI Flush(HANDLE file) {
    char name[MAX_PATH * 2] = {};
    GetFinalPathNameByHandleA(file, name, sizeof(name), FILE_NAME_NORMALIZED);
    Active->FCalls.push_back(EndsWith(name, ".korvex-new") ? "flush new file" : "flush target");
    return Active->FFlush.Original()(file);
  }
  static BOOL WINAPI MoveA(LPCSTR from, LPCSTR to, DWORD flags) {
    Active->FCalls.push_back("move");
    return Active->FMoveA->Original()(from, to, flags);
  }
  static BOOL WINAPI MoveW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    Active->FCalls.push_back("move");
    return Active->FMoveW->Original()(from, to, flags);
  }

  static inline FlushAndMoveRecorder* Active = nullptr;
  ImportSwap<FlushFunction> FFlush;
  std::optional<ImportSwap<MoveAFunction>> FMoveA;
  std::optional<ImportSwap<MoveWFunction>> FMoveW;
  std::vector<std::string> FCalls;
};

}  // namespace

TEST(ReplacingFile, TheNewFileIsFlushedBeforeItTakesTheTargetsPlace) {
  const std::string target = MakeTemporaryDirectory("replacing-flush") + "korvex.ini";
  WriteFileBytes(target, "old");
  TReplacingFile file(TFilePath::FromAnsi(target));
  file.Write("new", 3);
  {
    FlushAndMoveRecorder recorder;
    file.Commit();
    EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{"flush new file", "move"}));
  }
  EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(ReplacingFile, ATargetHeldOpenIsWrittenOverAndFlushed) {
  const std::string target = MakeTemporaryDirectory("replacing-held") + "korvex.ini";
  WriteFileBytes(target, "old bytes");
  // A reader that lets others read and write the file, but not delete or replace it.
  UniqueFile reader(CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(reader);
  TReplacingFile file(TFilePath::FromAnsi(target));
  file.Write("new", 3);
  {
    FlushAndMoveRecorder recorder;
    file.Commit();
    EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{"flush new file", "move", "flush target"}))
        << "the new file flushed, its move refused, then the target written over and flushed";
  }
  reader.Reset();
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_TRUE(NamesBeside(target).empty());
}

TEST(ReplacingFile, EachNewFileLiesBesideItsTargetUnderANameOfItsOwnUntilOneReplacesIt) {
  const std::string target = MakeTemporaryDirectory("replacing-file") + "list.ini";
  WriteFileBytes(target, "old");
  {
    TReplacingFile first(TFilePath::FromAnsi(target));
    TReplacingFile second(TFilePath::FromAnsi(target));
    for (const TReplacingFile* file : {&first, &second}) {
      const std::string name = file->NewFileName().Ansi();
      EXPECT_EQ(name.rfind(target + ".", 0), 0u) << name;
      EXPECT_TRUE(EndsWith(name, ".korvex-new")) << name;
      EXPECT_TRUE(FileExists(name));
    }
    EXPECT_NE(first.NewFileName().Wide(), second.NewFileName().Wide());
    first.Write("new", 3);
    EXPECT_EQ(ReadFileBytes(target), "old") << "the target is untouched until the commit";
    first.Commit();
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_FALSE(FileExists(first.NewFileName().Ansi()));
    second.Write("never", 5);
  }
  // The one not committed is gone with its object.
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_TRUE(NamesBeside(target).empty());
}

TEST(ReplacingFile, NamesThatFilesOrFoldersTakeArePassedOver) {
  const std::string target = MakeTemporaryDirectory("replacing-taken") + "korvex.ini";
  const auto nameOf = [&](unsigned number) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), ".%08X", number);
    return target + digits + ".korvex-new";
  };
  // All names but the last one tried are taken, by folders and files.
  for (unsigned number = 0; number < 63; ++number) {
    if (number % 2 == 0)
      CreateDirectoryA(nameOf(number).c_str(), nullptr);
    else
      WriteFileBytes(nameOf(number), "taken");
  }
  const auto taken = NamesBeside(target);
  {
    TReplacingFile file(TFilePath::FromAnsi(target));
    EXPECT_EQ(file.NewFileName().Ansi(), nameOf(63));
    file.Write("list", 4);
    file.Commit();
  }
  EXPECT_EQ(ReadFileBytes(target), "list");
  EXPECT_EQ(NamesBeside(target), taken) << "what was in the way stays as it was";
  // With that one taken too, the folder is taken to refuse new files.
  CreateDirectoryA(nameOf(63).c_str(), nullptr);
  EXPECT_EQ(MessageOf([&] { TReplacingFile file(TFilePath::FromAnsi(target)); }), "Cannot create file " + target);
}

TEST(ReplacingFile, ATargetInAMissingFolderFailsWithItsName) {
  const std::string target = MakeTemporaryDirectory("replacing-missing") + "absent\\wallpaper.bmp";
  EXPECT_EQ(MessageOf([&] { TReplacingFile file(TFilePath::FromAnsi(target)); }), "Cannot create file " + target);
}

TEST(ReplacingFile, ReplaceFileWithBytesMakesAMissingTargetAndReplacesAnOldOne) {
  const std::string target = MakeTemporaryDirectory("replacing-bytes") + "Solvanta Tapestrel.lnk";
  ReplaceFileWithBytes(TFilePath::FromAnsi(target), "first", 5);
  EXPECT_EQ(ReadFileBytes(target), "first");
  ReplaceFileWithBytes(TFilePath::FromAnsi(target), "", 0);
  EXPECT_EQ(ReadFileBytes(target), "");
  EXPECT_TRUE(NamesBeside(target).empty());
}

TEST(SeekTo, FailsWithTheMessageOfItsCaller) {
  const std::string path = MakeTemporaryDirectory("seek") + "file.bin";
  WriteFileBytes(path, "bytes");
  UniqueFile file = OpenFileForReading(TFilePath::FromAnsi(path));
  // No file position lies before the start.
  const uint64_t beforeTheStart = uint64_t{1} << 63;
  EXPECT_EQ(MessageOf([&] { SeekTo(file.Get(), beforeTheStart); }), "Stream read error");
  EXPECT_EQ(MessageOf([&] { SeekTo(file.Get(), beforeTheStart, "Stream write error"); }), "Stream write error");
  EXPECT_EQ(MessageOf([&] { SeekTo(file.Get(), 2); }), kNoException);
}

// A target in a folder whose name the code page cannot hold: it is written, replaced, read, and
// what a killed write left beside it is removed, all by its real name.
TEST(ReplacingFile, ATargetNamedOutsideTheCodePageIsWrittenReadAndItsLeftoversRemoved) {
  const std::wstring folder = WideOfAnsi(MakeTemporaryDirectory("replacing-wide")) + L"Zo\u00EB \u03A9\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  const TFilePath target(folder + L"\U0001F600.ini");
  ReplaceFileWithBytes(target, "first", 5);
  ReplaceFileWithBytes(target, "second", 6);
  const std::vector<uint8_t> bytes = ReadWholeFile(target);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");

  const std::wstring left = target.Wide() + L".0000002A.korvex-new";
  { UniqueFile made(CreateFileW(left.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)); }
  ASSERT_NE(GetFileAttributesW(left.c_str()), INVALID_FILE_ATTRIBUTES);
  RemoveLeftoverReplacements(target);
  EXPECT_EQ(GetFileAttributesW(left.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(target.c_str()), INVALID_FILE_ATTRIBUTES);
}
