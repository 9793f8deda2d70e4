// Benchmark of the close of a long picture list in UTF-16 against the same list in UTF-8 with
// its mark: the real program started with N rows (10,000 by default) named in Cyrillic, and
// closed, the close timed from the close message until the process has ended. Each encoding is
// closed twice: with the rows as they were read, and with a list the close must write anew (its
// first entry has no value, so it gives no row and its line goes). Runs alternate the order of
// the encodings. Each case ends with a line "utf16 close at N rows, <case>, ratio:", the UTF-16
// close over the UTF-8 close (medians).
//
// Usage: list_encoding_bench [ROWS]

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "win/system/WideText.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::wstring ListOfRows(int rows, bool rewritten) {
  std::wstring text = L"\xFEFF[Other]\r\nName=Ключ\r\n[Files]\r\n";
  if (rewritten) text += L"C:\\Картинки\\нет.jpg=\r\n";
  for (int i = 0; i < rows; ++i)
    text += L"C:\\Картинки\\Папка " + std::to_wstring(i / 100) + L"\\картинка " + std::to_wstring(i) + L".jpg=" +
            std::to_wstring(i % 3) + L"\r\n";
  return text;
}

std::string Utf16Bytes(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// UTF-8 with its mark (the wide mark becomes EF BB BF).
std::string Utf8Bytes(const std::wstring& text) { return Utf8OfWide(text); }

double TimedClose(const std::string& exe, const std::string& list) {
  DeleteSolvantaKey();
  WriteFileBytes(ListFile(), list);
  KorvexProcess program(exe);
  HWND main = program.WaitForMainWindow(std::chrono::minutes(10));
  if (!main) throw std::runtime_error("the program did not start");
  const Clock::time_point closeSent = Clock::now();
  PostMessageA(main, WM_CLOSE, 0, 0);
  if (!program.WaitForExit(std::chrono::minutes(10))) throw std::runtime_error("the close did not end");
  return SecondsSince(closeSent);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = std::max(1, std::atoi(EnvironmentValue("KORVEX_LIST_RUNS").c_str()));
    const std::string exe = KorvexProcess::Install(kProgramDir);
    std::printf("%8s %12s %12s %12s\n", "rows", "case", "utf8 close s", "utf16 close s");
    for (const bool rewritten : {false, true}) {
      const char* what = rewritten ? "rewritten" : "unchanged";
      const std::wstring list = ListOfRows(rows, rewritten);
      std::vector<double> utf8, utf16;
      for (int run = 0; run < runs; ++run) {
        double utf8Close = 0, utf16Close = 0;
        InAlternatingOrder(
            run, [&] { utf8Close = TimedClose(exe, Utf8Bytes(list)); },
            [&] { utf16Close = TimedClose(exe, Utf16Bytes(list)); });
        utf8.push_back(utf8Close);
        utf16.push_back(utf16Close);
        std::printf("%8d %12s %12.3f %12.3f\n", rows, what, utf8Close, utf16Close);
        std::fflush(stdout);
      }
      std::printf("utf16 close at %d rows, %s, ratio: %.2f\n", rows, what, Median(utf16) / Median(utf8));
      std::fflush(stdout);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "list_encoding_bench: %s\n", e.what());
    return 1;
  }
}
