#pragma once
// The sizes that each screen density gives the windows, for the tests that run once per
// density (the prefix's LogPixels is set to KORVEX_LOG_PIXELS before they start).

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "base/DpiScaling.h"
#include "support/WineTestSupport.h"

// What each density gives, in pixels.
struct Density {
  int PixelsPerInch;
  SIZE SettingsClient;   // 393 x 407 at 96
  SIZE AboutClient;      // 298 x 213 at 96
  int FontHeight;        // 8 points
  const char* FontFace;  // the controls' face at that height
  SIZE LabelText;        // "Менять фон каждые:" in it, 107 x 13 at 96 (the cell's height)
  int HeaderHeight;      // the picture list's header, 17 at 96
  int Glyph;             // the tool buttons' glyphs, 16 at 96
  int CloseGlyph;        // the close button's, 18 at 96
};

inline const Density kDensities[] = {
    {96, {393, 407}, {298, 213}, -11, "MS Sans Serif", {107, 13}, 17, 16, 18},
    {120, {491, 509}, {373, 266}, -13, "MS Sans Serif", {133, 16}, 20, 20, 23},
    {144, {590, 611}, {447, 320}, -16, "MS Sans Serif", {162, 20}, 24, 24, 27},
    {192, {786, 814}, {596, 426}, -21, "Microsoft Sans Serif", {214, 24}, 28, 32, 36},
};

// The density the prefix was set to for this run, from the table.
inline const Density& Asked() {
  const int asked = std::stoi(EnvironmentValue("KORVEX_LOG_PIXELS").empty() ? std::string("96")
                                                                            : EnvironmentValue("KORVEX_LOG_PIXELS"));
  for (const Density& d : kDensities)
    if (d.PixelsPerInch == asked) return d;
  ADD_FAILURE() << "no row for " << asked << " pixels per inch";
  return kDensities[0];
}

// A length of the window descriptions (pixels at 96 per inch) at this run's density.
inline int Grown(int designPixels) { return ScaledToPixelsPerInch(designPixels, Asked().PixelsPerInch); }

// Where a screenshot of this run goes: <name>-<density>dpi.png among the test's artefacts.
inline std::string Shot(const std::string& name) {
  return ArtefactsDirectory() + name + "-" + std::to_string(Asked().PixelsPerInch) + "dpi.png";
}
