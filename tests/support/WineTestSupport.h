#pragma once
// Helpers for the tests that run under Wine.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A window's class name and its text (whole, whatever its length).
std::string ClassOf(HWND window);
std::string TextOf(HWND window);

// The Windows name of a Linux path (through Wine's Z: drive mapping).
std::string WindowsPathOf(const std::string& unixPath);
// An environment variable, empty when unset.
std::string EnvironmentValue(const char* name);
// A file name as the name of a test case: the name without its dashes and dots.
std::string TestNameOfFile(const std::string& file);
// The folder where a test keeps what it made for people to look at (screenshots).
std::string ArtefactsDirectory();
// The folder of the test program (its own folder in the build tree).
std::string TestProgramDirectory();
// A fresh empty folder under the prefix's temporary folder.
std::string MakeTemporaryDirectory(const std::string& name);

// Handles window messages until `done` holds or the time runs out; true when it held.
bool PumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Takes a quit request (WM_QUIT) off this thread's queue; true when there was one.
bool TakeQuitRequest();

// The screen's density in pixels per inch, as the display's device context tells it.
int DisplayPixelsPerInch();

// Writes a file whole; reads one whole.
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// What this test program and the programs it started have written to their output so far,
// as the test runner keeps it.
std::string TestOutputSoFar();
// The names of the files that match a pattern ("C:\\folder\\name*"), sorted, without "." and "..".
std::vector<std::string> NamesMatching(const std::string& pattern);
// The names in a file's folder that begin with the file's name and go on (a new file a write
// left beside it), sorted.
std::vector<std::string> NamesBeside(const std::string& path);

// Deletes the registry key (with its subkeys) under HKEY_CURRENT_USER, if present.
void DeleteUserKey(const std::string& path);
