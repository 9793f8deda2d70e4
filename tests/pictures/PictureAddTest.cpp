// The add command through the real picture open dialog, answered from inside its own loop as a
// user answers it: the folder of the pictures typed into the name box and opened, then the
// file names typed (quoted, as the dialog lists several) and confirmed, or the dialog cancelled.

#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <functional>
#include <string>
#include <vector>

#include "base/WallpaperMode.h"
#include "pictures/PictureListSupport.h"
#include "support/DeferredCall.h"
#include "support/FormMainProbe.h"
#include "support/OpenDialogInput.h"
#include "support/WineTestSupport.h"
#include "win/controls/ListView.h"
#include "win/system/Handles.h"
#include "win/system/WideText.h"

namespace {

bool SamePath(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

std::string WithBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

std::string CurrentDirectory() {
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof(directory), directory);
  return WithBackslash(directory);
}

std::string Upper(std::string text) {
  CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

class PictureAdd : public testing::Test {
protected:
  void SetUp() override {
    RemoveListFile();
    FFolder = MakeTemporaryDirectory("add");
    // The command reads no picture: any bytes under these names do.
    for (const char* name : {"sea.jpg", "lake.bmp", "hill.wmf", "море.ico", "a=b.jpg"})
      WriteFileBytes(FFolder + name, "picture");
  }
  void TearDown() override {
    CancelDeferredCalls();
    RemoveListFile();
  }

  // Runs the add command (as its button's click does) with the dialog answered by `names`
  // typed in the pictures' folder; no names: the dialog is cancelled in that folder.
  void Add(TFormMain& form, const std::vector<std::string>& names) {
    std::vector<std::wstring> wide;
    for (const std::string& name : names) wide.push_back(WideOfAnsi(name));
    Add(form, wide);
  }

  void Add(TFormMain& form, const std::vector<std::wstring>& names) {
    bool answered = false;
    RunSteps({[] { return ThreadOpenDialog() != nullptr; },
              [this] {
                // A folder typed into the name box and confirmed is opened.
                TypeInOpenDialog(ThreadOpenDialog(), FFolder);
                PressInOpenDialog(ThreadOpenDialog(), IDOK);
                return true;
              },
              [this] { return SamePath(OpenDialogFolder(ThreadOpenDialog()), FFolder); },
              [&] {
                std::wstring typed;
                for (const std::wstring& name : names) typed += (typed.empty() ? L"\"" : L" \"") + name + L"\"";
                FDirectoryInDialog = CurrentDirectory();
                if (!typed.empty()) TypeInOpenDialog(ThreadOpenDialog(), typed);
                PressInOpenDialog(ThreadOpenDialog(), typed.empty() ? IDCANCEL : IDOK);
                answered = true;
                return true;
              }},
             [] {
               ADD_FAILURE() << "the open dialog was not answered in time";
               if (HWND dialog = ThreadOpenDialog()) PressInOpenDialog(dialog, IDCANCEL);
             });
    form.ButtonLoadPictureClick(nullptr);
    EXPECT_TRUE(answered);
  }

  // The row that the command makes of a file of the pictures' folder.
  PictureRow NewRow(const std::string& name) const {
    return {name, "в центре", FFolder.substr(0, FFolder.size() - 1), FFolder + name};
  }

  std::string FFolder;
  // The current directory while the dialog showed the pictures' folder.
  std::string FDirectoryInDialog;
};

TEST_F(PictureAdd, NewFilesGoToTheEndCentredAndTheFirstBecomesCurrent) {
  MainFormSession session;
  TFormMain& form = session.Form();
  ASSERT_EQ(-1, FormMainProbe::CurrentIndex(form));
  Add(form, {"sea.jpg", "lake.bmp", "море.ico"});
  EXPECT_EQ((std::vector<PictureRow>{NewRow("sea.jpg"), NewRow("lake.bmp"), NewRow("море.ico")}), RowsOf(form));
  EXPECT_EQ(0, FormMainProbe::CurrentIndex(form));
  EXPECT_EQ(0, form.ListViewPictures->SelCount()) << "the selection is not changed";
  EXPECT_TRUE(SamePath(AnsiOfWide(FormMainProbe::ProgramDir(form)), CurrentDirectory()))
      << "the dialog left " << CurrentDirectory() << " current";
}

TEST_F(PictureAdd, AddingToAListKeepsTheCurrentPicture) {
  WriteListFile("[Files]\r\nC:\\Pictures\\A.jpg=0\r\nC:\\Pictures\\B.jpg=1\r\n");
  MainFormSession session;
  TFormMain& form = session.Form();
  FormMainProbe::CurrentIndex(form) = 1;
  Add(form, {"hill.wmf"});
  ASSERT_EQ(3, form.PictureCount());
  EXPECT_EQ(NewRow("hill.wmf"), RowsOf(form)[2]);
  EXPECT_EQ(1, FormMainProbe::CurrentIndex(form));
}

TEST_F(PictureAdd, ListedMissingAndUnstorablePathsAreLeftOut) {
  // The list holds the sea picture under other letter case.
  WriteListFile("[Files]\r\n" + Upper(FFolder) + "SEA.JPG=2\r\n");
  MainFormSession session;
  TFormMain& form = session.Form();
  const auto before = RowsOf(form);
  ASSERT_EQ(1u, before.size());
  // "a=b.jpg" would come back from the list file as another path; a path that the dialog
  // gives twice (here by letter case) is added once.
  Add(form, {"sea.jpg", "gone.jpg", "a=b.jpg", "lake.bmp", "LAKE.BMP"});
  EXPECT_EQ((std::vector<PictureRow>{before[0], NewRow("lake.bmp")}), RowsOf(form));
  EXPECT_EQ(0, FormMainProbe::CurrentIndex(form));
}

TEST_F(PictureAdd, FullPathsTypedIntoTheNameBoxAreAddedAsTheyStand) {
  MainFormSession session;
  TFormMain& form = session.Form();
  Add(form, {FFolder + "sea.jpg", FFolder + "lake.bmp"});
  EXPECT_EQ((std::vector<PictureRow>{NewRow("sea.jpg"), NewRow("lake.bmp")}), RowsOf(form));
}

// Files whose names lie outside the code page: a red "café.jpg" beside a blue "cafe.jpg", a
// Greek name and a Latin letter that 1251 lacks.
TEST_F(PictureAdd, NamesOutsideTheCodePageAreAddedByTheirRealNames) {
  const std::wstring folder = WideOfAnsi(FFolder);
  const std::vector<std::wstring> names = {L"Ωmega.jpg", L"naïve.bmp", L"Αλφα.bmp", L"café.jpg", L"cafe.jpg"};
  for (const std::wstring& name : names) {
    UniqueFile file(CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file) << AnsiOfWide(name);
  }
  MainFormSession session;
  TFormMain& form = session.Form();
  Add(form, names);
  ASSERT_EQ(static_cast<int>(names.size()), form.PictureCount());
  for (int i = 0; i < form.PictureCount(); ++i) {
    const std::wstring& name = names[static_cast<size_t>(i)];
    SCOPED_TRACE(AnsiOfWide(name));
    EXPECT_TRUE(form.PictureFile(i) == TFilePath(folder + name));
    EXPECT_TRUE(form.ListViewPictures->Items()[i].WideCaption() == name);
    // Where the code page has no letter the ANSI form shows "?", never a look-alike.
    EXPECT_EQ(AnsiOfWide(folder + name), form.PictureFullPath(i));
  }
  EXPECT_EQ(FFolder + "caf?.jpg", form.PictureFullPath(3));
  EXPECT_EQ(FFolder + "cafe.jpg", form.PictureFullPath(4));
}

// Names that a reader of a language takes for one word are files of their own: each is added
// beside the other. Names that differ in case alone are one file, added once.
TEST_F(PictureAdd, NamesTheFileSystemKeepsApartAreAddedBesideEachOther) {
  const std::wstring folder = WideOfAnsi(FFolder);
  const std::vector<std::wstring> listed = {L"stra\u00DFe.bmp", L"\u00E6.bmp",   L"caf\u00E9.bmp",
                                            L"\uFF21.bmp",      L"a\u00ADb.bmp", L"Sea.bmp"};
  const std::vector<std::wstring> added = {L"strasse.bmp", L"ae.bmp", L"cafe\u0301.bmp",
                                           L"A.bmp",       L"ab.bmp", L"SEA.BMP"};
  for (const std::vector<std::wstring>* names : {&listed, &added})
    for (const std::wstring& name : *names) {
      UniqueFile file(CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
      ASSERT_TRUE(file) << Utf8OfWide(name);
    }
  MainFormSession session;
  TFormMain& form = session.Form();
  for (const std::wstring& name : listed) form.AddPictureRow(TFilePath(folder + name), kModeTextCenter);
  Add(form, added);
  ASSERT_EQ(static_cast<int>(listed.size() + added.size() - 1), form.PictureCount());
  for (size_t i = 0; i + 1 < added.size(); ++i)
    EXPECT_TRUE(form.PictureFile(static_cast<int>(listed.size() + i)) == TFilePath(folder + added[i]))
        << Utf8OfWide(added[i]);
}

TEST_F(PictureAdd, CancelAddsNothingAndStillGoesBackToTheProgramDirectory) {
  MainFormSession session;
  TFormMain& form = session.Form();
  Add(form, std::vector<std::string>{});
  EXPECT_TRUE(SamePath(FFolder, FDirectoryInDialog)) << "the dialog moved the current directory";
  EXPECT_EQ(0, form.PictureCount());
  EXPECT_EQ(-1, FormMainProbe::CurrentIndex(form));
  EXPECT_TRUE(SamePath(AnsiOfWide(FormMainProbe::ProgramDir(form)), CurrentDirectory()))
      << "the dialog left " << CurrentDirectory() << " current";
}

}  // namespace
