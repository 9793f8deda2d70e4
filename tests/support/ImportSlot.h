#pragma once
// The import table slot through which the test program calls a function of a system library,
// so that a test can put a function of its own in the way and see the program's calls in order.

#include <windows.h>

#include <stdexcept>
#include <string>

// The slot of `function` imported by name from `library` (compared without regard to case),
// or nullptr when the program does not import it.
void** ImportSlotOf(const char* library, const char* function);

// Puts `replacement` into a slot for the life of the object, and the old function back after.
template <typename Function>
class ImportSwap {
public:
  ImportSwap(const char* library, const char* function, Function replacement)
      : FSlot(reinterpret_cast<Function*>(ImportSlotOf(library, function))) {
    if (!FSlot) throw std::runtime_error(std::string("the program does not import ") + function);
    FOriginal = *FSlot;
    Write(replacement);
  }
  ~ImportSwap() { Write(FOriginal); }
  ImportSwap(const ImportSwap&) = delete;
  ImportSwap& operator=(const ImportSwap&) = delete;

  // The function the slot held before: the system's own.
  Function Original() const { return FOriginal; }

private:
  void Write(Function value) {
    DWORD old = 0;
    VirtualProtect(FSlot, sizeof(*FSlot), PAGE_READWRITE, &old);
    *FSlot = value;
    VirtualProtect(FSlot, sizeof(*FSlot), old, &old);
  }

  Function* FSlot;
  Function FOriginal = nullptr;
};
