#include "RendererSession.h"

#include <windows.h>

#include <typeinfo>

#include "support/FormMainProbe.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"

namespace {
const char kDesktopKey[] = "Control Panel\\Desktop";
}  // namespace

RendererSession::RendererSession(const std::vector<TRow>& rows) {
  static int sessions = 0;
  FDirectory = MakeTemporaryDirectory("render-" + std::to_string(++sessions));
  std::string list = "[Files]\r\n";
  for (const TRow& row : rows) {
    if (!row.Picture.empty()) CopyFileA(TestPicture(row.Picture).c_str(), PicturePath(row.Name).c_str(), FALSE);
    list += PicturePath(row.Name) + "=" + std::to_string(row.Mode) + "\r\n";
  }
  MainFormSession::WriteListFile(list);
  FSession = std::make_unique<MainFormSession>();
}

RendererSession::~RendererSession() {
  FSession.reset();
  MainFormSession::RemoveListFile();
}

std::string RendererSession::WorkBitmap() const {
  return FormMainProbe::WindowsDir(Form()) + "Solvanta Wallpaper.bmp";
}

std::vector<std::string> RendererSession::ComponentList() const {
  std::vector<std::string> list;
  for (int i = 0; i < Form().ComponentCount(); ++i) {
    TComponent* component = Form().Components(i);
    list.push_back(component->Name() + ":" + typeid(*component).name());
  }
  return list;
}

std::string DesktopValue(const char* name) {
  char value[1024] = {};
  DWORD size = sizeof(value);
  if (RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return "(absent)";
  return value;
}

void SetDesktopValue(const char* name, const std::string& value) {
  RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

std::string SystemWallpaper() {
  char name[MAX_PATH + 1] = {};
  SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof(name), name, 0);
  return name;
}
