#include "ui/FastShellLink/FastShellLink.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "ui/FastShellLink/ShellLinkPaths.h"
#include "base/Exceptions.h"
#include "win/Handles.h"
#include "win/Registry.h"

namespace {

const char kShellFolders[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

const char* ShellFolderValue(TFastShellFolder folder) {
  switch (folder) {
    case sfDesktop: return "Desktop";
    case sfStartMenu: return "Start Menu";
    case sfProgramsMenu: return "Programs";
    case sfStartup: return "Startup";
    case sfMyDocuments: return "Personal";
  }
  return "Desktop";
}

[[noreturn]] void RaiseOleError(HRESULT result) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(result), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message;
  if (length && text) {
    message.assign(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
      message.pop_back();
  }
  if (text) LocalFree(text);
  if (message.empty()) message = Format("OLE error %.8lx", static_cast<unsigned long>(result));
  throw EOleSysError(message);
}

std::wstring Widen(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(wcslen(wide.c_str()));
  return wide;
}

}  // namespace

void TCreateIn::SetSubfolder(const std::string& subfolder) {
  if (subfolder == FSubfolder) return;
  FSubfolder = NormalizeSubfolder(subfolder);
}

TFastShellLink::TFastShellLink(TComponent* AOwner)
    : TComponent(AOwner), FCreateIn(std::make_unique<TCreateIn>()) {
  FCreateIn->CreatePath = true;
}

std::string TFastShellLink::ShellFolderPath(TFastShellFolder folder) {
  // A missing key or value gives no folder; registry errors are not the caller's concern here.
  try {
    TRegistry registry;
    registry.OpenKey(kShellFolders, true);
    return registry.ReadString(ShellFolderValue(folder));
  } catch (const Exception&) {
    return std::string();
  }
}

void TFastShellLink::CreateLink() {
  const std::string folder = ShellFolderPath(FCreateIn->ShellFolder);
  // Without a folder the shortcut would land in the root of the current drive; write none.
  if (folder.empty()) return;
  const std::string directory = folder + "\\" + FCreateIn->Subfolder();
  if (FCreateIn->CreatePath)
    for (const std::string& step : DirectoriesOnTheWay(directory)) CreateDirectoryA(step.c_str(), nullptr);

  ComPtr<IUnknown> object;
  const HRESULT created = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                           IID_IUnknown, object.PutVoid());
  if (FAILED(created)) RaiseOleError(created);
  ComPtr<IShellLinkA> link;
  ComPtr<IPersistFile> file;
  if (FAILED(object.As(link)) || FAILED(object.As(file))) throw EIntfCastError("Interface not supported");

  link->SetArguments(ParamString.c_str());
  link->SetPath(LinkTarget.c_str());
  link->SetWorkingDirectory(WorkingDirectory.c_str());
  const std::wstring name = Widen(directory + LinkName + ".lnk");
  file->Save(name.c_str(), FALSE);
}
