// The entry of every Windows test program: the application object is set up as the program
// sets it up, then GoogleTest runs.

#include <gtest/gtest.h>

#include "win/Application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Application.Initialize();
  Application.SetTitle("Solvanta' Tapestrel");
  const int result = RUN_ALL_TESTS();
  Application.DestroyForms();
  return result;
}
