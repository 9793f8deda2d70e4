#pragma once
// Reads a shortcut back through the shell's own link object, by its wide-character interface,
// so a target in any script reads back whole.

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "win/system/Handles.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

struct ShortcutContent {
  bool Loaded = false;
  // The target and the start-in folder as the shortcut holds them, and in the code page.
  std::wstring WidePath;
  std::wstring WideWorkingDirectory;
  std::string Path;
  std::string WorkingDirectory;
  std::string Arguments;
  int ShowCommand = 0;
};

inline ShortcutContent ReadShortcut(const std::wstring& file) {
  ShortcutContent content;
  // The link object is COM's, as for the program.
  Application.UseCom();
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())))
    return content;
  ComPtr<IPersistFile> persist;
  if (FAILED(link.As(persist))) return content;
  if (FAILED(persist->Load(file.c_str(), STGM_READ))) return content;
  content.Loaded = true;
  wchar_t text[MAX_PATH * 2];
  if (SUCCEEDED(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) content.WidePath = text;
  // The target as the shell resolves it, from the shortcut's item list, which keeps every
  // name whole (the path beside it may be kept in the code page only, as Wine keeps it).
  LPITEMIDLIST items = nullptr;
  if (SUCCEEDED(link->GetIDList(&items)) && items) {
    wchar_t resolved[MAX_PATH] = {};
    if (SHGetPathFromIDListW(items, resolved)) content.WidePath = resolved;
    CoTaskMemFree(items);
  }
  if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH * 2))) content.WideWorkingDirectory = text;
  if (SUCCEEDED(link->GetArguments(text, MAX_PATH * 2))) content.Arguments = AnsiOfWide(text);
  content.Path = AnsiOfWide(content.WidePath);
  content.WorkingDirectory = AnsiOfWide(content.WideWorkingDirectory);
  link->GetShowCmd(&content.ShowCommand);
  return content;
}

inline ShortcutContent ReadShortcut(const std::string& file) { return ReadShortcut(WideOfAnsi(file)); }
