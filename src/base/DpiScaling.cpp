/*
 * Takes both public conversions through one 64-bit multiply and divide, so lengths and fonts round
 * alike.
 */
#include "base/DpiScaling.h"

#include <cstdint>

namespace {

// value * numerator / denominator, rounded half away from zero (the rounding of MulDiv).
int MultiplyDivide(int value, int numerator, int denominator) {
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  // Integer division drops the fraction, so a negative product is mirrored first: -5 at 144 is
  // -7.5 and gives -8.
  const int64_t rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  return static_cast<int>(rounded);
}

}  // namespace

int ScaledToPixelsPerInch(int designPixels, int pixelsPerInch) {
  return MultiplyDivide(designPixels, pixelsPerInch, kDesignPixelsPerInch);
}

int FontHeightForPixelsPerInch(int points, int pixelsPerInch) { return -MultiplyDivide(points, pixelsPerInch, 72); }
