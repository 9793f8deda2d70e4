/*
 * Loads a shortcut file into a shell link object and copies its fields into a plain struct. COM
 * must already be initialised on the calling thread, or the link object cannot be made.
 */
#pragma once
// Reads a shortcut back through the shell's own link object.

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "win/Handles.h"

struct ShortcutContent {
  // False when the link object cannot be made or the file does not load; the other fields then
  // keep their defaults.
  bool Loaded = false;
  std::string Path;
  std::string WorkingDirectory;
  std::string Arguments;
  int ShowCommand = 0;
};

inline ShortcutContent ReadShortcut(const std::string& file) {
  ShortcutContent content;
  ComPtr<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid())))
    return content;
  ComPtr<IPersistFile> persist;
  if (FAILED(link.As(persist))) return content;
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
  if (FAILED(persist->Load(wide, STGM_READ))) return content;
  content.Loaded = true;
  char text[MAX_PATH * 2];
  // The raw path is the one stored in the link, with environment variables left unexpanded. A
  // field whose getter fails stays empty.
  if (SUCCEEDED(link->GetPath(text, sizeof(text), nullptr, SLGP_RAWPATH))) content.Path = text;
  if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof(text)))) content.WorkingDirectory = text;
  if (SUCCEEDED(link->GetArguments(text, sizeof(text)))) content.Arguments = text;
  link->GetShowCmd(&content.ShowCommand);
  return content;
}
