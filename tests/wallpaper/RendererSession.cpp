/*
 * Copies the requested pictures into a new folder and writes the list file naming them before the
 * main window starts, then on destruction closes the window before removing that list.
 */
#include "RendererSession.h"

#include <windows.h>

#include <typeinfo>

#include "support/FormMainProbe.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"

namespace {}  // namespace

RendererSession::RendererSession(const std::vector<TRow>& rows) {
  static int sessions = 0;
  FDirectory = MakeTemporaryDirectory("render-" + std::to_string(++sessions));
  std::string list = "[Files]\r\n";
  for (const TRow& row : rows) {
    // A row without a picture is still listed, so a test can write that file itself later or leave
    // it missing.
    if (!row.Picture.empty()) CopyFileA(TestPicture(row.Picture).c_str(), PicturePath(row.Name).c_str(), FALSE);
    list += PicturePath(row.Name) + "=" + std::to_string(row.Mode) + "\r\n";
  }
  WriteListFile(list);
  FSession = std::make_unique<MainFormSession>();
}

RendererSession::~RendererSession() {
  FSession.reset();
  RemoveListFile();
}

std::string RendererSession::WorkBitmap() const { return FormMainProbe::WindowsDir(Form()) + kWorkBitmapName; }

std::vector<std::string> RendererSession::ComponentList() const {
  std::vector<std::string> list;
  for (int i = 0; i < Form().ComponentCount(); ++i) {
    TComponent* component = Form().Components(i);
    // Dereferencing makes typeid give the component's actual class instead of TComponent.
    list.push_back(component->Name() + ":" + typeid(*component).name());
  }
  return list;
}
