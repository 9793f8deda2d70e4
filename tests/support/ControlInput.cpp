#include "support/ControlInput.h"

#include <vector>

namespace {

INPUT MouseInput(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute positions are in 0..65535 across the screen.
  const LONGLONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((screen.x * 65536LL + width / 2) / width);
  input.mi.dy = static_cast<LONG>((screen.y * 65536LL + height / 2) / height);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

void Send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

void MoveMouseTo(POINT screen) { Send({MouseInput(screen, 0)}); }

void ClickAt(POINT screen) {
  Send({MouseInput(screen, 0), MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

void PressAt(POINT screen) { Send({MouseInput(screen, MOUSEEVENTF_LEFTDOWN)}); }

void ReleaseAt(POINT screen) { Send({MouseInput(screen, MOUSEEVENTF_LEFTUP)}); }

void TypeText(const std::string& text) {
  std::vector<INPUT> inputs;
  for (char ch : text) {
    wchar_t wide = 0;
    MultiByteToWideChar(CP_ACP, 0, &ch, 1, &wide, 1);
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = wide;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  Send(inputs);
}
