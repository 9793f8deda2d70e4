/*
 * Turns test actions into SendInput events. A press or release first places the pointer, then
 * sends the button event for the same point.
 */
#include "support/ControlInput.h"

#include <vector>

#include "support/MouseEvents.h"
#include "support/MouseInput.h"

namespace {

void Send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

void PressAt(POINT screen) {
  PlacePointer(screen);
  Send({MouseButtonEventAt(screen, MOUSEEVENTF_LEFTDOWN)});
}

void ReleaseAt(POINT screen) {
  PlacePointer(screen);
  Send({MouseButtonEventAt(screen, MOUSEEVENTF_LEFTUP)});
}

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
    // Each key down is followed by its key up, and the whole text goes in one SendInput call, so
    // other input cannot fall between the characters.
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  Send(inputs);
}
