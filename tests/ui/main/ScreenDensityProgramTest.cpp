// The real program, korvex.exe, at the screen density of the prefix: its settings window
// with the sample pictures in its list, grown with the density, and screenshots of it.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "ui/main/DensityTable.h"

TEST(ScreenDensity, TheProgramShowsItsSettingsWindowGrownWithItsPictures) {
  DeleteSolvantaKey();
  const std::string dir = MakeTemporaryDirectory("density-program");
  // The sample pictures, previewed at start (the preview is on by default).
  std::string list = "[Files]\r\n";
  for (const char* sample : {"sunset.jpg", "tiles.bmp", "waves.jpg"}) {
    const std::string from = WindowsPathOf(EnvironmentValue("KORVEX_SOURCE_DIR") + "/samples/" + sample);
    ASSERT_TRUE(CopyFileA(from.c_str(), (dir + sample).c_str(), FALSE)) << from;
    list += dir + sample + "=0\r\n";
  }
  WriteFileBytes(ListFile(dir), list);
  KorvexProcess korvex(KorvexProcess::Install(dir));
  HWND main = korvex.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(main) && ScreenShowsPaint(main); }));
  // The list of pictures has its window once the settings window shows.
  HWND rows = FindWindowExA(FindWindowExA(main, nullptr, nullptr, " Список фоновых изображений: "), nullptr,
                            "SysListView32", nullptr);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0), 3);
  RECT client;
  GetClientRect(main, &client);
  EXPECT_NEAR(client.right, Asked().SettingsClient.cx, 2);
  EXPECT_NEAR(client.bottom, Asked().SettingsClient.cy, 2);
  // A click on the first row previews its picture, as the user makes it.
  RECT header;
  GetWindowRect(FindWindowExA(rows, nullptr, "SysHeader32", nullptr), &header);
  // The header's line is the controls' text, grown with everything else.
  EXPECT_EQ(header.bottom - header.top, Asked().HeaderHeight);
  MouseClickAt(POINT{header.left + Grown(30), header.bottom + Grown(6)});
  HWND size = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    size = FindWindowExA(FindWindowExA(main, nullptr, nullptr, " Список фоновых изображений: "), nullptr, "TLabel",
                         nullptr);
    return size && TextOf(size).find('*') != std::string::npos && ScreenShowsPaint(main);
  }));
  RECT window;
  GetWindowRect(main, &window);
  SaveScreenPng(Shot("program-settings-window"), &window);
  SaveScreenPng(Shot("program-desktop"));
}
