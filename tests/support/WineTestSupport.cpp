#include "support/WineTestSupport.h"

#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "win/system/Handles.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

std::string ClassOf(HWND window) {
  char name[256];
  const int length = GetClassNameA(window, name, sizeof(name));
  return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string TextOf(HWND window) {
  // The extra character is room for the closing null. The reported length may be more than the
  // real one, so the text is then cut to what was copied.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string EnvironmentValue(const char* name) {
  char buffer[32768];
  const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
  // 0 means unset or empty. When the buffer is too small the call returns the size it needs, which
  // is why a large result is refused as well.
  if (length == 0 || length >= sizeof(buffer)) return std::string();
  return std::string(buffer, length);
}

std::string WindowsPathOf(const std::string& unixPath) {
  using ToDos = WCHAR* (*)(const char*);
  static auto toDos = reinterpret_cast<ToDos>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  if (toDos) {
    if (WCHAR* wide = toDos(unixPath.c_str())) {
      char narrow[MAX_PATH * 4];
      WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof(narrow), nullptr, nullptr);
      HeapFree(GetProcessHeap(), 0, wide);
      return narrow;
    }
  }
  // Without Wine's function the name is made by hand: /home/a/b.png becomes Z:\home\a\b.png.
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string ArtefactsDirectory() {
  const std::string unixPath = EnvironmentValue("KORVEX_TEST_ARTEFACTS");
  if (unixPath.empty()) return TestProgramDirectory();
  return WindowsPathOf(unixPath) + "\\";
}

std::string TestProgramDirectory() {
  std::string exe = AnsiOfWide(Application.ExeName());
  return exe.substr(0, exe.find_last_of('\\') + 1);
}

std::string MakeTemporaryDirectory(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string dir = std::string(temp) + "korvex-" + name;
  SHFILEOPSTRUCTA op{};
  // The shell expects a list of names closed by an empty one, so the string needs two nulls at its
  // end: this one and the one c_str adds.
  std::string from = dir + '\0';
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  // Clears away what an earlier run left. On a first run there is nothing to delete, so the result
  // is not looked at.
  SHFileOperationA(&op);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir + "\\";
}

bool PumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before any waiting, so one that already holds returns true without a
  // message being handled, even with a timeout of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Waits 20 ms at most, so that `done` is asked again even when no message comes; it may depend
    // on something other than messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // PeekMessage has taken the quit request off the queue, so it is posted again with its
        // exit code for whoever handles it next. Going on with the loop would just fetch it again.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return done();
      }
      Application.HandleMessage(msg);
    }
  }
  return true;
}

bool TakeQuitRequest() {
  MSG msg;
  // The filter lets through WM_QUIT alone; other messages stay in the queue.
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

int DisplayPixelsPerInch() {
  UniqueWindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSX);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // A missing file and an empty one both give an empty string.
  content << in.rdbuf();
  return content.str();
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DeleteUserKey(const std::string& path) { RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

std::vector<std::string> NamesMatching(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  // The order in which files are found depends on the file system; sorting makes the result
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> NamesBeside(const std::string& path) { return NamesMatching(path + "?*"); }

// GoogleTest allows just letters, digits and underscores in the names of parameterised tests:
// "a-b.bmp" becomes "abbmp".
std::string TestNameOfFile(const std::string& file) {
  std::string name;
  for (char ch : file)
    if (ch != '-' && ch != '.') name += ch;
  return name;
}

std::string TestOutputSoFar() {
  const std::string output = EnvironmentValue("KORVEX_TEST_OUTPUT");
  if (output.empty()) return "";
  // The runner writes on while it is read.
  UniqueFile file(CreateFileA(WindowsPathOf(output).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
  std::string text;
  char buffer[65536];
  DWORD read = 0;
  while (file && ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}
