// The file helpers: the file written beside its target and put in its place, and the seek
// with its caller's failure message.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/ExceptionMessage.h"
#include "support/WineTestSupport.h"
#include "win/Files.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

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
