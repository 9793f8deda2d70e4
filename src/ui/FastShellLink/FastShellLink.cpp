#include "ui/FastShellLink/FastShellLink.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "base/Exceptions.h"
#include "ui/FastShellLink/ShellLinkPaths.h"
#include "win/system/Files.h"
#include "win/system/Handles.h"
#include "win/system/LateLibraries.h"
#include "win/system/Registry.h"
#include "win/system/SystemMessage.h"
#include "win/window/Application.h"

namespace {

const char kShellFolders[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

const char* ShellFolderValue(TFastShellFolder folder) {
  switch (folder) {
    case sfDesktop:
      return "Desktop";
    case sfStartMenu:
      return "Start Menu";
    case sfProgramsMenu:
      return "Programs";
    case sfStartup:
      return "Startup";
    case sfMyDocuments:
      return "Personal";
  }
  return "Desktop";
}

[[noreturn]] void RaiseOleError(HRESULT result) {
  std::string message = SystemMessageText(static_cast<DWORD>(result));
  if (message.empty()) message = Format("OLE error %.8lx", static_cast<unsigned long>(result));
  throw EOleSysError(message);
}

// The shortcut's bytes as the link object stores them; none when it cannot store them.
std::vector<uint8_t> StoredBytes(IPersistStream& persist) {
  ComPtr<IStream> stream;
  if (FAILED(LateCreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) || FAILED(persist.Save(stream.Get(), FALSE)))
    return {};
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  const LARGE_INTEGER start{};
  ULONG read = 0;
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
    return {};
  return bytes;
}

}  // namespace

void TCreateIn::SetSubfolder(const std::string& subfolder) {
  if (subfolder == FSubfolder) return;
  FSubfolder = NormalizeSubfolder(subfolder);
}

TFastShellLink::TFastShellLink(TComponent* AOwner) : TComponent(AOwner), FCreateIn(std::make_unique<TCreateIn>()) {
  FCreateIn->CreatePath = true;
}

std::wstring TFastShellLink::ShellFolderPath(TFastShellFolder folder) {
  // A missing key or value gives no folder; registry errors are not the caller's concern here.
  try {
    TRegistry registry;
    registry.OpenKey(kShellFolders, true);
    return registry.ReadWideString(ShellFolderValue(folder));
  } catch (const Exception&) {
    return std::wstring();
  }
}

void TFastShellLink::CreateLink() {
  const std::wstring folder = ShellFolderPath(FCreateIn->ShellFolder);
  // Without a folder the shortcut would land in the root of the current drive; write none.
  if (folder.empty()) return;
  const std::wstring directory = folder + L"\\" + WideOfAnsi(FCreateIn->Subfolder());
  if (FCreateIn->CreatePath)
    for (const std::wstring& step : DirectoriesOnTheWay(directory)) CreateDirectoryW(step.c_str(), nullptr);

  Application.UseCom();
  ComPtr<IUnknown> object;
  const HRESULT created = LateCoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                               IID_IUnknown, object.PutVoid());
  if (FAILED(created)) RaiseOleError(created);
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistStream> persist;
  if (FAILED(object.As(link)) || FAILED(object.As(persist))) throw EIntfCastError("Interface not supported");

  link->SetArguments(WideOfAnsi(ParamString).c_str());
  link->SetPath(LinkTarget.c_str());
  link->SetWorkingDirectory(WorkingDirectory.c_str());
  // Made in memory, then written beside the old shortcut and put in its place whole: a close
  // cut off half-way (a log-off) leaves the old shortcut, never an empty or partial one.
  const std::vector<uint8_t> bytes = StoredBytes(*persist.Get());
  if (bytes.empty()) return;
  try {
    ReplaceFileWithBytes(TFilePath(directory + WideOfAnsi(LinkName) + L".lnk"), bytes.data(), bytes.size());
  } catch (const EStreamError&) {
    // A shortcut that cannot be saved is simply not there (or the old one stays).
  }
}
