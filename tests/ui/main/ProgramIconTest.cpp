// The program's file as the shell shows it: its first icon group, the one that stands for the
// file in the folder windows and in the start menu, is the program's icon.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/WineTestSupport.h"

namespace {

BOOL CALLBACK NoteFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  *reinterpret_cast<std::string*>(param) =
      IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(name)) : std::string(name);
  return FALSE;
}

}  // namespace

TEST(ProgramIcon, TheProgramsIconIsTheFirstIconGroupOfItsFile) {
  HMODULE program =
      LoadLibraryExA(WindowsPathOf(EnvironmentValue("KORVEX_EXE")).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  std::string first;
  EnumResourceNamesA(program, RT_GROUP_ICON, NoteFirstName, reinterpret_cast<LONG_PTR>(&first));
  FreeLibrary(program);
  EXPECT_EQ(first, "MAINICON");
}
