// The Windows side of the wallpaper screen test: a main window with the rows it is given,
// each made the wallpaper in turn. After each change it copies the work bitmap into the
// signal folder and writes "stepN.ready", then waits, handling messages, for the script to
// write "stepN.done" (it has looked at the screen).
//
// Usage: wallpaper_screen_helper SIGNAL_FOLDER PICTURE=MODE...

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/Exceptions.h"
#include "support/FormMainProbe.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "win/window/Application.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: wallpaper_screen_helper SIGNAL_FOLDER PICTURE=MODE...\n");
    return 2;
  }
  try {
    Application.Initialize();
    Application.SetTitle("Solvanta' Tapestrel");
    const std::string signals = std::string(argv[1]) + "\\";
    std::string list = "[Files]\r\n";
    for (int i = 2; i < argc; ++i) list += std::string(argv[i]) + "\r\n";
    WriteFileBytes(ListFile(TestProgramDirectory()), list);
    Application.CreateForm(FormMain);
    const std::string workBitmap = FormMainProbe::WindowsDir(*FormMain) + kWorkBitmapName;
    for (int row = 0; row < argc - 2; ++row) {
      FormMain->ChangeWallpaper(row);
      const std::string step = signals + "step" + std::to_string(row);
      CopyFileA(workBitmap.c_str(), (step + ".bmp").c_str(), FALSE);
      WriteFileBytes(step + ".ready", "");
      if (!PumpMessagesUntil([&] { return FileExists(step + ".done"); }, std::chrono::seconds(90))) {
        std::printf("no answer from the script after step %d\n", row);
        return 1;
      }
    }
    Application.DestroyForms();
    return 0;
  } catch (const Exception& e) {
    std::printf("failed: %s\n", e.Message().c_str());
    return 1;
  }
}
