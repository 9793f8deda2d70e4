#include "support/MainFormSession.h"

#include <windows.h>

#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "win/Application.h"

MainFormSession::MainFormSession() { Application.CreateForm(FormMain); }

MainFormSession::~MainFormSession() {
  Application.DestroyForms();
  FormMain = nullptr;
}

std::string MainFormSession::ListFilePath() { return ListFile(TestProgramDirectory()); }

void MainFormSession::WriteListFile(const std::string& content) {
  SetFileAttributesA(ListFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
  WriteFileBytes(ListFilePath(), content);
}

void MainFormSession::RemoveListFile() {
  SetFileAttributesA(ListFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(ListFilePath().c_str());
}
