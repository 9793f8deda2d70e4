// The entry of every Windows test program: the application object is set up as the program
// sets it up, then GoogleTest runs, with every message box that no test waits for failing it.

#include <gtest/gtest.h>

#include "support/UnexpectedBoxes.h"
#include "win/window/Application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Application.Initialize();
  Application.SetTitle("Solvanta' Tapestrel");
  UnexpectedBoxGuard guard;
  const int result = RUN_ALL_TESTS();
  Application.DestroyForms();
  return result;
}
