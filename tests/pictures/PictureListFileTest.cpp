// The list file "korvex.ini" beside the program, read at the start of the main window and
// written by its close sequence, through the real profile functions.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "pictures/ListFileKeysAndValues.h"
#include "pictures/PictureListSupport.h"
#include "support/FileHolder.h"
#include "support/FormMainProbe.h"
#include "support/ImportSlot.h"
#include "support/WineTestSupport.h"
#include "win/controls/ListView.h"
#include "win/system/Handles.h"
#include "win/system/WideText.h"

namespace {

// Each test runs between two removals, so the file it meets is one it wrote itself or one that a
// session saved, also after a test that a failed ASSERT ended early.
class PictureListFile : public testing::Test {
protected:
  void SetUp() override { RemoveListFile(); }
  void TearDown() override { RemoveListFile(); }
};

using Lines = std::vector<std::string>;

// In the file these three modes stand as 0, 1 and 2, in this order. They are strings so that they
// compare directly with the ModeText of a PictureRow.
const std::string kCenter = kModeTextCenter;
const std::string kTile = kModeTextTile;
const std::string kStretch = kModeTextStretch;

TEST_F(PictureListFile, ThreeModesSaveAsTheirNumbersInListOrderAndLoadBack) {
  std::vector<PictureRow> saved;
  {
    MainFormSession session;
    TFormMain& form = session.Form();
    ASSERT_EQ(0, form.PictureCount());
    form.AddPictureRow(TFilePath::FromAnsi("C:\\Pictures\\tiled.bmp"), kTile);
    form.AddPictureRow(TFilePath::FromAnsi("C:\\Pictures\\centred.jpg"), kCenter);
    form.AddPictureRow(TFilePath::FromAnsi("D:\\Other\\stretched.wmf"), kStretch);
    // The file holds just the path and the mode number, so comparing these rows with those of the
    // second session also checks that caption and directory are worked out again from the path.
    saved = RowsOf(form);
    form.SavePictureList();
  }
  EXPECT_EQ((Lines{"C:\\Pictures\\tiled.bmp=1", "C:\\Pictures\\centred.jpg=0", "D:\\Other\\stretched.wmf=2"}),
            SectionLines(ReadListFile(), "Files"));
  MainFormSession session;
  EXPECT_EQ(saved, RowsOf(session.Form()));
  // A list with rows starts on the first one. The tests with an empty list expect -1 here instead.
  EXPECT_EQ(0, FormMainProbe::CurrentIndex(session.Form()));
}

TEST_F(PictureListFile, TheCloseSequenceWritesTheListBack) {
  WriteListFile("[Files]\r\nC:\\a.jpg=2\r\nC:\\b.jpg=1\r\n");
  MainFormSession session;
  // The text is changed in the list view itself and SavePictureList is not called by the test, so
  // the new number can reach the file just through CloseQuery: a.jpg goes from 2 to 0, while b.jpg
  // keeps its 1.
  session.Form().ListViewPictures->Items()[0].SubItems().SetStrings(0, kCenter);
  EXPECT_TRUE(session.Form().CloseQuery());
  EXPECT_EQ((Lines{"C:\\a.jpg=0", "C:\\b.jpg=1"}), SectionLines(ReadListFile(), "Files"));
}

TEST_F(PictureListFile, AnEmptyListLeavesNoSectionAndStartsEmpty) {
  // The only entry has no value, so the list starts empty.
  WriteListFile("[Files]\r\nC:\\gone.jpg=\r\n");
  {
    MainFormSession session;
    EXPECT_EQ(0, session.Form().PictureCount());
    session.Form().SavePictureList();
  }
  // Saving an empty list has to take away the header as well as the entries. The file started with
  // "[Files]", so finding it here would mean that the old section was left behind.
  EXPECT_EQ(std::string::npos, ReadListFile().find("[Files]"));
  MainFormSession session;
  EXPECT_EQ(0, session.Form().PictureCount());
  EXPECT_EQ(-1, FormMainProbe::CurrentIndex(session.Form()));
}

TEST_F(PictureListFile, OtherSectionsSurviveASaveByteForByte) {
  // The neighbours carry what a careless rewrite would change: a value with a space, a value that
  // looks like a picture path and an entry with no value. Each is searched for as one block, so
  // the order of its lines and its line ends count too.
  const std::string before = "[Before]\r\nWidth=120\r\nName=two words\r\n";
  const std::string after = "[After]\r\nPath=C:\\x\\y.jpg\r\nEmpty=\r\n";
  WriteListFile(before + "[Files]\r\nC:\\old.jpg=0\r\n" + after);
  {
    MainFormSession session;
    session.Form().AddPictureRow(TFilePath::FromAnsi("C:\\new.jpg"), kTile);
    session.Form().SavePictureList();
  }
  const std::string text = ReadListFile();
  EXPECT_NE(std::string::npos, text.find(before)) << text;
  EXPECT_NE(std::string::npos, text.find(after)) << text;
  // The added row follows the one that was loaded, although another section stands right behind
  // the list in the file.
  EXPECT_EQ((Lines{"C:\\old.jpg=0", "C:\\new.jpg=1"}), SectionLines(text, "Files"));
}

TEST_F(PictureListFile, RootAndNetworkPathsKeepTheirPartsOverManyCycles) {
  {
    MainFormSession session;
    session.Form().AddPictureRow(TFilePath::FromAnsi("C:\\sea.jpg"), kCenter);
    session.Form().AddPictureRow(TFilePath::FromAnsi("\\\\server\\share\\sea.jpg"), kTile);
    session.Form().SavePictureList();
  }
  // The directory of a file in a root keeps its backslash, "C:\", because "C:" alone means the
  // current directory of the drive. The directory of a file in a share has none at its end.
  const std::vector<PictureRow> expected = {
      {"sea.jpg", kCenter, "C:\\", "C:\\sea.jpg"},
      {"sea.jpg", kTile, "\\\\server\\share", "\\\\server\\share\\sea.jpg"},
  };
  // Each cycle loads what the one before saved. A backslash lost or doubled when a path is split
  // and joined again would show in the next cycle, even if a single save looked right.
  for (int cycle = 0; cycle < 4; ++cycle) {
    MainFormSession session;
    EXPECT_EQ(expected, RowsOf(session.Form())) << "cycle " << cycle;
    session.Form().SavePictureList();
    EXPECT_EQ((Lines{"C:\\sea.jpg=0", "\\\\server\\share\\sea.jpg=1"}), SectionLines(ReadListFile(), "Files"));
  }
}

TEST_F(PictureListFile, KeysThatDifferInCaseMakeOneRowAtTheFirstPlace) {
  // Seven lines give three rows. Sea.jpg takes the 1 of its first line and not the 2 of its twin,
  // Море.jpg likewise keeps 0, and EMPTY.JPG=1 adds nothing because its first line has no value.
  // The Cyrillic pair shows that case is ignored beyond the ASCII letters.
  WriteListFile(
      "[Files]\r\n"
      "C:\\Pictures\\Sea.jpg=1\r\n"
      "C:\\empty.jpg=\r\n"
      "C:\\Картинки\\Море.jpg=0\r\n"
      "c:\\pictures\\SEA.JPG=2\r\n"
      "c:\\картинки\\МОРЕ.JPG=2\r\n"
      "C:\\EMPTY.JPG=1\r\n"
      "C:\\last.jpg=2\r\n");
  MainFormSession session;
  // A key is looked up at its first line, so the first value counts for all its twins, and
  // a first line without a value gives no row whatever its twins hold.
  const std::vector<PictureRow> expected = {
      {"Sea.jpg", kTile, "C:\\Pictures", "C:\\Pictures\\Sea.jpg"},
      {"Море.jpg", kCenter, "C:\\Картинки", "C:\\Картинки\\Море.jpg"},
      {"last.jpg", kStretch, "C:\\", "C:\\last.jpg"},
  };
  EXPECT_EQ(expected, RowsOf(session.Form()));
}

TEST_F(PictureListFile, ALineWithAnEmptyKeyIsSkippedAndTheRestOfTheListFollows) {
  std::string text = "[Files]\r\n";
  std::vector<std::string> paths;
  // The two odd lines stand before entries 100 and 150, one with a value and one of blanks around
  // the equals sign. A reader that took an empty key for the end of the list would stop at 100
  // rows.
  for (int i = 0; i < 200; ++i) {
    if (i == 100) text += "=1\r\n";
    if (i == 150) text += "  =  \r\n";
    paths.push_back("C:\\Pictures\\picture " + std::to_string(i) + ".jpg");
    text += paths.back() + "=" + std::to_string(i % 3) + "\r\n";
  }
  WriteListFile(text);
  {
    MainFormSession session;
    TFormMain& form = session.Form();
    ASSERT_EQ(200, form.PictureCount());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(paths[static_cast<size_t>(i)], form.PictureFullPath(i));
    EXPECT_TRUE(form.CloseQuery());
  }
  // SectionLines returns each line of the section that is not empty, so a count of 200 also says
  // that the two lines without a key are gone after the save.
  const Lines lines = SectionLines(ReadListFile(), "Files");
  ASSERT_EQ(200u, lines.size());
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(paths[static_cast<size_t>(i)] + "=" + std::to_string(i % 3), lines[static_cast<size_t>(i)]);
}

TEST_F(PictureListFile, ASaveWritesTheBytesTheProfileFunctionsWriteForTheSameList) {
  const std::string path = MainFormSession::ListFilePath();
  // The comparison copy gets the same starting content and is then written by the profile
  // functions alone. It lies in the same folder, which is why it must be taken out of the names
  // found beside the list file further down.
  const std::string other = MainFormSession::ListFilePath() + ".profile";
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"C:\\Pictures\\sea.jpg", kCenter}, {"C:\\Картинки\\море.jpg", kTile}, {"C:\\wood.bmp", kStretch}};
  // The flag "exists" keeps a missing file apart from an empty one, since both have empty content.
  // The number "rowCount" says how many of the rows above are saved, counted from the first: 2
  // leaves out wood.bmp, and 0 is an emptied list.
  const struct {
    const char* what;
    bool exists;
    std::string content;
    size_t rowCount;
  } cases[] = {
      {"no file", false, "", 3},
      {"no file, empty list", false, "", 0},
      {"an empty file", true, "", 3},
      {"the list alone", true, "[Files]\r\nC:\\old.jpg=1\r\n", 3},
      {"the list alone, emptied", true, "[Files]\r\nC:\\old.jpg=1\r\n", 0},
      {"another section first", true, "[Other]\r\nX=1\r\n", 3},
      {"another section first, no list", true, "[Other]\r\nX=1\r\n", 0},
      {"another section before the list", true, "[Other]\r\nX=1\r\n[Files]\r\nC:\\old.jpg=1\r\n", 2},
      {"another section before the list, emptied", true, "[Other]\r\nX=1\r\n[Files]\r\nC:\\old.jpg=1\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveListFile();
    DeleteFileA(other.c_str());
    if (c.exists) {
      WriteListFile(c.content);
      WriteFileBytes(other, c.content);
    }
    {
      MainFormSession session;
      TFormMain& form = session.Form();
      // Rows loaded from the starting content, such as old.jpg, must go first, so that the form
      // holds exactly the rows that the profile calls below write.
      form.ListViewPictures->Items().Clear();
      for (size_t i = 0; i < c.rowCount; ++i) form.AddPictureRow(TFilePath::FromAnsi(rows[i].first), rows[i].second);
      form.SavePictureList();
    }
    // The same list, one profile call per entry.
    WritePrivateProfileStringA("Files", nullptr, nullptr, other.c_str());
    // The call above with a null key deletes the whole section. Each call here puts one entry
    // back, and with a count of 0 the section stays deleted.
    for (size_t i = 0; i < c.rowCount; ++i)
      WritePrivateProfileStringA("Files", rows[i].first.c_str(),
                                 ListFileValueOfMode(WallpaperModeOfText(rows[i].second)).c_str(), other.c_str());
    // With section, key and value all null, the profile functions flush what they hold of the
    // file, so the bytes compared next are the ones on disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, other.c_str());
    // Whether a file comes into being at all must match too, which matters for an empty list where
    // there was no file. The bytes are compared just when there is a file to read.
    EXPECT_EQ(FileExists(other), FileExists(path));
    if (FileExists(other)) {
      EXPECT_EQ(ReadFileBytes(other), ReadListFile());
    }
    std::vector<std::string> beside = NamesBeside(path);
    std::erase(beside, "korvex.ini.profile");
    EXPECT_TRUE(beside.empty()) << "nothing is left beside the file";
  }
  DeleteFileA(other.c_str());
}

TEST_F(PictureListFile, OfTwoSectionsTheFirstIsReadAndReplacedAndTheSecondStaysAsItStands) {
  // Both sections have the same name but different folders and modes, so a row or line taken from
  // the wrong one shows at once.
  std::string first = "[Files]\r\n", second = "[Files]\r\n";
  for (int i = 0; i < 100; ++i) {
    first += "C:\\first\\" + std::to_string(i) + ".jpg=0\r\n";
    second += "C:\\second\\" + std::to_string(i) + ".jpg=1\r\n";
  }
  const std::string between = "[Other]\r\nX=1\r\n";
  WriteListFile(first + between + second);
  {
    MainFormSession session;
    TFormMain& form = session.Form();
    ASSERT_EQ(100, form.PictureCount());
    EXPECT_EQ("C:\\first\\0.jpg", form.PictureFullPath(0));
    form.ListViewPictures->Items()[0].SubItems().SetStrings(0, kTile);
    form.SavePictureList();
  }
  std::string expected = first;
  // The search finds the very first entry, "C:\first\0.jpg=0", since later ones that end alike,
  // such as 10.jpg, come after it. Seven characters are replaced by seven, and the rest of the
  // file has to stay equal byte for byte.
  expected.replace(expected.find("0.jpg=0"), 7, "0.jpg=1");
  EXPECT_EQ(expected + between + second, ReadListFile());
  MainFormSession session;
  // The count is 100 and not 200: the second section is still in the file after the save but adds
  // no rows.
  EXPECT_EQ(100, session.Form().PictureCount());
}

TEST_F(PictureListFile, AFileThatAnotherProgramHasOpenIsStillWritten) {
  WriteListFile("[Other]\r\nX=1\r\n[Files]\r\nC:\\old.jpg=1\r\n");
  const std::string file = MainFormSession::ListFilePath();
  // An editor or a virus scanner reading the file lets others read and write it, not delete it.
  UniqueFile reader(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  // While this handle is open, the file can be neither deleted nor replaced by renaming another
  // over it, because FILE_SHARE_DELETE is not given. The save has to succeed by writing into the
  // file that is there.
  ASSERT_TRUE(reader);
  {
    MainFormSession session;
    session.Form().AddPictureRow(TFilePath::FromAnsi("C:\\new.jpg"), kCenter);
    EXPECT_NO_THROW(session.Form().SavePictureList());
  }
  reader.Reset();
  EXPECT_EQ("[Other]\r\nX=1\r\n[Files]\r\nC:\\old.jpg=1\r\nC:\\new.jpg=0\r\n", ReadListFile());
  EXPECT_TRUE(NamesBeside(file).empty());
}

TEST_F(PictureListFile, AFileInUtf16KeepsItsEncodingThroughASave) {
  // The mark U+FEFF is stored low byte first, which gives the bytes FF FE at the start of the
  // file. The value of Name is the word "Ключ", written as code units so that it does not depend
  // on the encoding of this source.
  const std::wstring text = L"\xFEFF[Other]\r\nName=\x041A\x043B\x044E\x0447\r\n[Files]\r\nC:\\old.jpg=1\r\n";
  WriteListFile(std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
  {
    MainFormSession session;
    ASSERT_EQ(1, session.Form().PictureCount());
    EXPECT_EQ("C:\\old.jpg", session.Form().PictureFullPath(0));
    session.Form().AddPictureRow(TFilePath::FromAnsi("C:\\Картинки\\море.jpg"), kCenter);
    session.Form().SavePictureList();
  }
  const std::string file = MainFormSession::ListFilePath();
  const std::string bytes = ReadListFile();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
  char value[64] = {};
  // The value is read by the system's own function, which converts it to the code page. It comes
  // out right if the section outside the list is still proper UTF-16 behind its mark.
  GetPrivateProfileStringA("Other", "Name", "", value, sizeof(value), file.c_str());
  EXPECT_EQ("Ключ", std::string(value));
  MainFormSession session;
  EXPECT_EQ((std::vector<PictureRow>{{"old.jpg", kTile, "C:\\", "C:\\old.jpg"},
                                     {"море.jpg", kCenter, "C:\\Картинки", "C:\\Картинки\\море.jpg"}}),
            RowsOf(session.Form()));
}

// The bytes of a UTF-8 text (the sources' plain literals come out in code page 1251).
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Views the bytes as UTF-16 units of two bytes each. A mark stays in the result as its first
// character, and an odd last byte would be dropped by the division.
std::wstring Utf16Bytes(const std::string& bytes) {
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

// The real names of the rows.
std::vector<std::wstring> WideRowsOf(TFormMain& form) {
  std::vector<std::wstring> rows;
  // RowsOf gives texts in the code page, where letters such as Θ or Ω have no place, so tests with
  // such names compare the wide paths instead.
  for (int i = 0; i < form.PictureCount(); ++i) rows.push_back(form.PictureFile(i).Wide());
  return rows;
}

TEST_F(PictureListFile, AFileInUtf8IsReadAndSavedInUtf8WithItsMarkIfItHadOne) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string other = "[Other]\r\nb=2\r\n";
  const std::string fir = Utf8(u8"C:\\pics\\Ёлка.bmp"), sea = Utf8(u8"C:\\pics\\Θάλασσα.bmp");
  // In each case big.bmp is the second row. Deleting it must take out that one line and leave the
  // other bytes alone, the mark included. The last case has no mark, so the encoding has to be
  // told from the bytes of the names.
  const struct {
    const char* what;
    std::string before;
    std::string after;  // once the second row is gone
  } cases[] = {
      {"the mark, another section first", mark + other + "[Files]\r\n" + fir + "=1\r\nC:\\pics\\big.bmp=0\r\n",
       mark + other + "[Files]\r\n" + fir + "=1\r\n"},
      {"the mark, the list right after it", mark + "[Files]\r\n" + fir + "=1\r\nC:\\pics\\big.bmp=0\r\n" + other,
       mark + "[Files]\r\n" + fir + "=1\r\n" + other},
      {"no mark", other + "[Files]\r\n" + sea + "=2\r\nC:\\pics\\big.bmp=0\r\n" + fir + "=0\r\n",
       other + "[Files]\r\n" + sea + "=2\r\n" + fir + "=0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteListFile(c.before);
    std::vector<std::wstring> rows;
    {
      MainFormSession session;
      TFormMain& form = session.Form();
      rows = WideRowsOf(form);
      ASSERT_GE(rows.size(), 2u);
      EXPECT_EQ(L"C:\\pics\\big.bmp", rows[1]);
      // The first row is the Greek name in the case that contains it and the fir otherwise,
      // because the Greek one stands first in its section.
      EXPECT_EQ(WideOfUtf8(c.before.find(sea) != std::string::npos ? sea : fir), rows[0]);
      // The delete handler is called directly and works on the selected row, so the selection has
      // to be set first.
      form.ListViewPictures->Items()[1].SetSelected(true);
      form.ButtonDeletePictureClick(nullptr);
      rows.erase(rows.begin() + 1);
      EXPECT_TRUE(form.CloseQuery());
    }
    EXPECT_EQ(c.after, ReadListFile());
    MainFormSession session;
    EXPECT_EQ(rows, WideRowsOf(session.Form()));
    RemoveListFile();
  }
}

TEST_F(PictureListFile, AFileInUtf16KeepsNamesOutsideTheCodePage) {
  // Neither é nor Ω exists in code page 1251. A load or save that passed through narrow text would
  // turn them into other characters, and the names would no longer match.
  const std::wstring text = L"\xFEFF[Files]\r\nC:\\pics\\café.jpg=0\r\nC:\\pics\\Ωmega.jpg=1\r\n";
  WriteListFile(std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
  const std::vector<std::wstring> rows = {L"C:\\pics\\café.jpg", L"C:\\pics\\Ωmega.jpg"};
  {
    MainFormSession session;
    EXPECT_EQ(rows, WideRowsOf(session.Form()));
    EXPECT_TRUE(session.Form().CloseQuery());
  }
  const std::wstring saved = Utf16Bytes(ReadListFile());
  // (Wide texts outside 1251 stay out of the check macros, which quote their code in 1251.)
  const std::wstring lines[] = {rows[0] + L"=0", rows[1] + L"=1"};
  for (const std::wstring& line : lines) EXPECT_NE(std::wstring::npos, saved.find(line)) << AnsiOfWide(saved);
  MainFormSession session;
  EXPECT_EQ(rows, WideRowsOf(session.Form()));
}

TEST_F(PictureListFile, AFileInTheCodePageThatMustTakeANameOutsideItBecomesUtf8WithTheMark) {
  const std::string cyrillic = "[Other]\r\nИмя=Ключ\r\n[Files]\r\nC:\\Картинки\\море.jpg=1\r\n";
  const std::string ascii = "[Other]\r\nX=1\r\n[Files]\r\nC:\\sea.jpg=1\r\n";
  // The old content of each case ends with the list, so the saved file can be expected as the old
  // text followed by one new line.
  const struct {
    const char* what;
    std::string before;
    std::wstring added;
  } cases[] = {
      {"a Greek name", cyrillic, L"C:\\pics\\Ωmega.jpg"},
      {"a letter 1251 lacks", cyrillic, L"C:\\pics\\café.jpg"},
      {"a letter 1251 lacks, to a file of ASCII", ascii, L"C:\\pics\\café.jpg"},
      // In 1251 these are the bytes C5 B8: in a file of ASCII they would read as UTF-8, as
      // another name.
      {"a name of the code page whose bytes are UTF-8", ascii, L"C:\\pics\\Её.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& before = c.before;
    WriteListFile(before);
    std::vector<std::wstring> rows;
    {
      MainFormSession session;
      session.Form().AddPictureRow(TFilePath(c.added), kCenter);
      rows = WideRowsOf(session.Form());
      session.Form().SavePictureList();
    }
    // The old bytes are converted from 1251 to UTF-8 as a whole, other sections included, so that
    // the file ends up in one encoding behind its mark. The last case needs this although its name
    // fits the code page: without the mark, C5 B8 would read back as "Ÿ" instead of "Её".
    EXPECT_EQ("\xEF\xBB\xBF" + Utf8OfWide(WideOfAnsi(before)) + Utf8OfWide(c.added) + "=0\r\n", ReadListFile());
    MainFormSession session;
    EXPECT_EQ(rows, WideRowsOf(session.Form()));
    RemoveListFile();
  }
}

TEST_F(PictureListFile, AFileInTheCodePageWhoseNamesAllFitItStaysInIt) {
  // "Её" (C5 B8) beside other letters of 1251 that are no UTF-8: the file still reads in 1251.
  const std::string before = "[Files]\r\nC:\\Картинки\\море.jpg=1\r\n";
  WriteListFile(before);
  {
    MainFormSession session;
    session.Form().AddPictureRow(TFilePath::FromAnsi("C:\\Её.jpg"), kCenter);
    session.Form().SavePictureList();
  }
  // The plain literals are in code page 1251, so equality here means that the old bytes were left
  // alone, the new line is in 1251 and no mark was put in front.
  EXPECT_EQ(before + "C:\\Её.jpg=0\r\n", ReadListFile());
}

TEST_F(PictureListFile, ALineWithABracketButNoClosingOneStaysALineOfTheList) {
  WriteListFile("[Files]\r\nC:\\a.bmp=0\r\n[broken\r\nC:\\c.bmp=1\r\n[Other]\r\nX=1\r\n");
  {
    MainFormSession session;
    TFormMain& form = session.Form();
    // The line "[broken" has no closing bracket, so it does not end the section and c.bmp behind
    // it is still loaded. It has no equals sign either and gives no row itself, which makes two
    // rows from three lines.
    ASSERT_EQ(2, form.PictureCount());
    EXPECT_EQ("C:\\c.bmp", form.PictureFullPath(1));
    form.ListViewPictures->Items()[1].SetSelected(true);
    form.ButtonDeletePictureClick(nullptr);
    form.SavePictureList();
  }
  // The line "[broken" leaves the file together with the deleted row, while the real header
  // "[Other]" and its entry stay.
  EXPECT_EQ("[Files]\r\nC:\\a.bmp=0\r\n[Other]\r\nX=1\r\n", ReadListFile());
  MainFormSession session;
  EXPECT_EQ(1, session.Form().PictureCount());
}

TEST_F(PictureListFile, ValuesOtherThanTheThreeNumbersKeepTheirRowStretched) {
  WriteListFile(
      "[Files]\r\n"
      "C:\\word.jpg=abc\r\n"
      "C:\\three.jpg=3\r\n"
      "C:\\minus.jpg=-1\r\n"
      "C:\\a=b\\equals.jpg=0\r\n"  // a path with "=": its key ends at the first one
      "C:\\padded.jpg=01\r\n"
      "C:\\after.jpg=1\r\n");
  std::vector<PictureRow> loaded;
  {
    MainFormSession session;
    loaded = RowsOf(session.Form());
    // The text "abc" and the numbers 3 and -1 name none of the three modes and give a stretched
    // row. The path with an equals sign is cut into the key "C:\a" and the value "b\equals.jpg=0",
    // which is no number either. The value "01" counts as 1 and gives a tiled row.
    const std::vector<PictureRow> expected = {
        {"word.jpg", kStretch, "C:\\", "C:\\word.jpg"},   {"three.jpg", kStretch, "C:\\", "C:\\three.jpg"},
        {"minus.jpg", kStretch, "C:\\", "C:\\minus.jpg"}, {"a", kStretch, "C:\\", "C:\\a"},
        {"padded.jpg", kTile, "C:\\", "C:\\padded.jpg"},  {"after.jpg", kTile, "C:\\", "C:\\after.jpg"},
    };
    EXPECT_EQ(expected, loaded);
    session.Form().SavePictureList();
  }
  // Rows the user did not change keep their lines as they were.
  const std::string unchanged = ReadListFile();
  // The row of word.jpg is stretched, which would be written as 2, yet its line still says "abc".
  // Saving an unchanged row must not replace its value by the number of the mode shown.
  EXPECT_EQ((Lines{"C:\\word.jpg=abc", "C:\\three.jpg=3", "C:\\minus.jpg=-1", "C:\\a=b\\equals.jpg=0",
                   "C:\\padded.jpg=01", "C:\\after.jpg=1"}),
            SectionLines(unchanged, "Files"));
  {
    MainFormSession session;
    EXPECT_EQ(loaded, RowsOf(session.Form()));
    // A row whose mode the user sets gets its number; the others stay.
    session.Form().ListViewPictures->Items()[0].SubItems().SetStrings(0, kTile);
    // This sets the text that row 3 already has, which does not count as a change: its line stays
    // "C:\a=b\equals.jpg=0" and does not become "C:\a=2". Row 0 really changes, from stretched to
    // tiled, and gets its 1.
    session.Form().ListViewPictures->Items()[3].SubItems().SetStrings(0, kStretch);
    session.Form().SavePictureList();
  }
  EXPECT_EQ((Lines{"C:\\word.jpg=1", "C:\\three.jpg=3", "C:\\minus.jpg=-1", "C:\\a=b\\equals.jpg=0",
                   "C:\\padded.jpg=01", "C:\\after.jpg=1"}),
            SectionLines(ReadListFile(), "Files"));
}

TEST_F(PictureListFile, AValueLongerThanTwoThousandCharactersIsReadWhole) {
  // Zeros do not change a number: only a reader that takes the whole value sees the 1.
  WriteListFile("[Files]\r\nC:\\long.jpg=" + std::string(3000, '0') + "1\r\nC:\\next.jpg=0\r\n");
  MainFormSession session;
  const std::vector<PictureRow> rows = RowsOf(session.Form());
  ASSERT_EQ(2u, rows.size());
  // A value cut off before its last digit would read as 0 and show this row as centred. The second
  // row shows that reading goes on at the right place after the long line.
  EXPECT_EQ(kTile, rows[0].ModeText);
  EXPECT_EQ(kCenter, rows[1].ModeText);
}

TEST_F(PictureListFile, AListWhoseNamesNeedMoreThanSixteenKilobytesLoadsAndSavesWhole) {
  const int count = 400;
  std::vector<std::string> paths;
  std::string text = "[Files]\r\n";
  // Counts the buffer that the profile functions would need for the names: each with a closing
  // null, plus one more null at the end. The fixed part of a path has 61 characters, so "picture
  // 100.jpg" takes 65 with its null, and the 400 names come to 25891.
  size_t namesSize = 1;
  for (int i = 0; i < count; ++i) {
    paths.push_back("C:\\Pictures\\Holidays\\2023\\Summer\\Seaside\\Evening\\picture " + std::to_string(i) + ".jpg");
    text += paths.back() + "=" + std::to_string(i % 3) + "\r\n";
    namesSize += paths.back().size() + 1;
  }
  // Guards the test itself: with shorter paths or fewer rows the names would fit in 16 KB and the
  // test would prove nothing.
  ASSERT_GT(namesSize, 16384u);
  WriteListFile(text);
  {
    MainFormSession session;
    TFormMain& form = session.Form();
    ASSERT_EQ(count, form.PictureCount());
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(paths[static_cast<size_t>(i)], form.PictureFullPath(i));
      // The number in the file is the value of the enumerator, so i % 3 can be cast straight to
      // the mode.
      EXPECT_EQ(WallpaperModeText(static_cast<TWallpaperMode>(i % 3)), form.PictureModeText(i));
    }
    form.SavePictureList();
  }
  const Lines lines = SectionLines(ReadListFile(), "Files");
  ASSERT_EQ(static_cast<size_t>(count), lines.size());
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(paths[static_cast<size_t>(i)] + "=" + std::to_string(i % 3), lines[static_cast<size_t>(i)]);
}

TEST_F(PictureListFile, CyrillicPathsRoundTripInTheAnsiCodePage) {
  const std::string path = "C:\\Картинки\\море.jpg";
  // The test rests on two conditions: the process runs in code page 1251, and the compiler wrote
  // the literal in it. Index 3 is the first letter after "C:\", and К is the byte CA there. If
  // either fails, the comparisons below would say nothing about the program.
  ASSERT_EQ(1251u, GetACP());
  ASSERT_EQ('\xCA', path[3]) << "the literal is in code page 1251";
  {
    MainFormSession session;
    session.Form().AddPictureRow(TFilePath::FromAnsi(path), kTile);
    session.Form().SavePictureList();
  }
  EXPECT_EQ(Lines{path + "=1"}, SectionLines(ReadListFile(), "Files"));
  MainFormSession session;
  EXPECT_EQ((std::vector<PictureRow>{{"море.jpg", kTile, "C:\\Картинки", path}}), RowsOf(session.Form()));
}

TEST_F(PictureListFile, AReadOnlyFileFailsTheSaveAndKeepsTheRows) {
  // The two cases need different edits, one a change within a section that is there and the other
  // a new section. Both have to fail in the same way.
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"with the section", "[Files]\r\nC:\\a.jpg=0\r\nC:\\b.jpg=1\r\n"},
      {"without it", "[Other]\r\nX=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteListFile(c.content);
    MainFormSession session;
    TFormMain& form = session.Form();
    // The extra row makes the list differ from the file, so the save has something to write and
    // cannot succeed by doing nothing.
    form.AddPictureRow(TFilePath::FromAnsi("C:\\added.jpg"), kStretch);
    const std::vector<PictureRow> rows = RowsOf(form);
    const std::string file = MainFormSession::ListFilePath();
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine lets a process of the superuser write a read-only file anyway; then a handle that
    // shares no writing keeps the file from being written, as the attribute does for a user.
    const bool writable = static_cast<bool>(UniqueFile(CreateFileA(
        file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)));
    // Declared outside the condition so that the handle stays open during the save and the checks
    // after it. It remains empty where the attribute alone already stops writing.
    UniqueFile noWriting;
    if (writable)
      noWriting.Reset(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    try {
      form.SavePictureList();
      ADD_FAILURE() << "the save did not fail";
    } catch (const EIniFileException& e) {
      // The message has to name the full path of the file, and an exception of another type is not
      // caught here.
      EXPECT_EQ("Unable to write to " + file, e.Message());
    }
    EXPECT_EQ(rows, RowsOf(form));
    EXPECT_EQ(c.content, ReadListFile());
    // This handle shares reading alone, so the file could not be deleted while it is open. It must
    // be closed before the removal on the next line.
    noWriting.Reset();
    RemoveListFile();
  }
}

TEST_F(PictureListFile, NoFileGivesAnEmptyList) {
  MainFormSession session;
  EXPECT_EQ(0, session.Form().PictureCount());
  EXPECT_EQ(-1, FormMainProbe::CurrentIndex(session.Form()));
}

}  // namespace

namespace {

// Makes an empty file, since just its name matters. The wide call is needed for names that the
// code page cannot hold. A failed ASSERT leaves this function but not the test that called it.
void WriteWideNamedFile(const std::wstring& path) {
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file);
}

// Takes out the first occurrence and returns the text unchanged if the line is not found. The line
// must include its line end, or an empty line would stay behind.
std::string WithoutLine(std::string text, const std::string& line) {
  const size_t at = text.find(line);
  return at == std::string::npos ? text : text.erase(at, line.size());
}

// A file whose lines do not all read in one encoding: a UTF-8 list to which a program of the
// code page appended a line, a marked one with a stray byte, a file of the code page whose
// bytes are also UTF-8. Each row reads as the picture on disk that it names, and the save
// writes back every line it did not change, byte for byte.
TEST_F(PictureListFile, LinesOfMoreThanOneEncodingReadAsThePicturesOnDiskAndStayAsTheyAre) {
  // Names are joined to this folder without a separator, so the returned path must end in one.
  const std::string folder = MakeTemporaryDirectory("list-file-encodings");
  const std::wstring wideFolder = WideOfAnsi(folder);
  const std::wstring fir = wideFolder + L"Ёлка.bmp", sea = wideFolder + L"Θάλασσα.bmp", cafe = wideFolder + L"cafй.bmp",
                     herYo = wideFolder + L"Её.bmp";
  // The pictures must exist before the list is loaded, because a line that could be read in two
  // encodings is settled by which name is on disk.
  for (const std::wstring& path : {fir, sea, cafe, herYo}) WriteWideNamedFile(path);
  const std::string mark = "\xEF\xBB\xBF", note = Utf8(u8"[Other]\r\nnote=Заметка\r\n");
  // "caf\xE9" as a program of code page 1251 writes it: "cafй".
  const std::string appended = folder + "caf\xE9.bmp=1\r\n";
  const std::string firLine = Utf8OfWide(fir) + "=0\r\n", seaLine = Utf8OfWide(sea) + "=2\r\n";
  const struct {
    const char* what;
    std::string before;
    std::vector<std::wstring> rows;
    int deleted;  // the row deleted before the save, or -1
    std::string deletedLine;
  } cases[] = {
      {"UTF-8 with a line of the code page, that row deleted",
       note + "[Files]\r\n" + firLine + appended + seaLine,
       {fir, cafe, sea},
       1,
       appended},
      {"UTF-8 with a line of the code page, nothing changed",
       note + "[Files]\r\n" + firLine + appended + seaLine,
       {fir, cafe, sea},
       -1,
       ""},
      {"UTF-8 with its mark and a line of the code page",
       mark + "[Files]\r\n" + appended + firLine + note,
       {cafe, fir},
       -1,
       ""},
      {"UTF-8 with its mark and a line of the code page, another row deleted",
       mark + "[Files]\r\n" + appended + firLine + seaLine + note,
       {cafe, fir, sea},
       1,
       firLine},
      // C5 B8 in code page 1251 is "Её"; as UTF-8 it would be "Ÿ", which names no picture here.
      {"the code page in bytes that are UTF-8", "[Files]\r\n" + folder + "Её.bmp=0\r\n" + note, {herYo}, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteListFile(c.before);
    std::string expected = c.before;
    {
      MainFormSession session;
      TFormMain& form = session.Form();
      const std::vector<std::wstring> rows = WideRowsOf(form);
      // (Wide texts outside 1251 stay out of the check macros, which quote their code in 1251.)
      EXPECT_TRUE(rows == c.rows) << rows.size() << " rows, the first " << (rows.empty() ? "" : AnsiOfWide(rows[0]));
      // The check of the rows above does not stop the test when it fails, so the index is tested
      // against the real count before it is used.
      if (c.deleted >= 0 && c.deleted < form.PictureCount()) {
        form.ListViewPictures->Items()[c.deleted].SetSelected(true);
        form.ButtonDeletePictureClick(nullptr);
        // Just the line of the deleted row leaves the expected text. The others must come back as
        // the same bytes, so in the last of the deletions the line with E9 stays in the code page
        // between UTF-8 lines.
        expected = WithoutLine(expected, c.deletedLine);
      }
      form.SavePictureList();
    }
    EXPECT_EQ(expected, ReadListFile());
    RemoveListFile();
  }
}

// The program's opens of a file: the first that another program's hold refuses lets the holder
// go, so the list is read only if the start asks again.
class FirstRefusalReleases {
public:
  // The replacement is a plain function without an object, so what it needs is put into static
  // members here. They are shared, so one object of this class may exist at a time. The count
  // starts again at 0 for each.
  explicit FirstRefusalReleases(FileHolder& holder) : FSwap("kernel32.dll", "CreateFileW", &CreateFileSeen) {
    FHolder = &holder;
    FOriginal = FSwap.Original();
    FRefusals = 0;
  }
  // The body runs before FSwap is destroyed. With FHolder null, a call that still arrives at the
  // replacement in between is passed on without touching the holder.
  ~FirstRefusalReleases() { FHolder = nullptr; }
  int Refusals() const { return FRefusals; }

private:
  using CreateFileFunction = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
  static HANDLE WINAPI CreateFileSeen(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                      DWORD disposition, DWORD flags, HANDLE pattern) {
    // The real open comes first and its failure is returned as it is, even when the holder then
    // lets go. The caller gets the file just by trying again.
    const HANDLE file = FOriginal(name, access, share, security, disposition, flags, pattern);
    // Kept because releasing the holder may itself change the last error, and the caller decides
    // by ERROR_SHARING_VIOLATION whether to wait.
    const DWORD error = GetLastError();
    // The order of the conditions matters: the counter goes up just for a sharing violation while
    // a holder is set. The first such refusal releases the file, and later ones are merely
    // counted. The file name is not looked at.
    if (file == INVALID_HANDLE_VALUE && error == ERROR_SHARING_VIOLATION && FHolder && ++FRefusals == 1)
      FHolder->Release();
    SetLastError(error);
    return file;
  }

  static inline FileHolder* FHolder = nullptr;
  static inline CreateFileFunction FOriginal = nullptr;
  static inline int FRefusals = 0;
  ImportSwap<CreateFileFunction> FSwap;
};

// A backup tool or a virus scanner that holds the file for a moment at the start: the list is
// read once the file is free again.
TEST_F(PictureListFile, AFileHeldByAnotherProgramForAMomentIsReadOnceItIsFree) {
  WriteListFile("[Files]\r\nC:\\a.jpg=0\r\nC:\\b.jpg=1\r\n");
  FileHolder holder(MainFormSession::ListFilePath());
  ASSERT_TRUE(holder.Holding());
  {
    // The swap must be in place before the session starts the main window and must outlast it.
    // Declaring it first gives both, as locals are destroyed in reverse order.
    FirstRefusalReleases releases(holder);
    MainFormSession session;
    // Without at least one refusal the start would have read a free file, and the row count below
    // would not show that it tried again.
    EXPECT_GE(releases.Refusals(), 1) << "the start never met the held file";
    EXPECT_EQ(2, session.Form().PictureCount());
    session.Form().ListViewPictures->Items()[1].SubItems().SetStrings(0, kCenter);
    session.Form().SavePictureList();
  }
  // The first open failed, yet both lines are here, so the save worked on the loaded list and not
  // on an empty one. Only b.jpg changed, from 1 to 0.
  EXPECT_EQ("[Files]\r\nC:\\a.jpg=0\r\nC:\\b.jpg=0\r\n", ReadListFile());
}

}  // namespace
