#include "pictures/PreviewSize.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Exceptions.h"

static_assert(std::numeric_limits<long double>::digits == 64, "the preview needs the x87 extended type");

namespace {

// Sets the x87 unit to 64-bit precision and rounding to nearest for the scope: a library or
// driver may have left it at 53 bits, which would give other sizes.
class TExtendedPrecisionScope {
public:
#if defined(__i386__) || defined(__x86_64__)
  TExtendedPrecisionScope() {
    __asm__ volatile("fnstcw %0" : "=m"(FSaved));
    const uint16_t extended = static_cast<uint16_t>((FSaved & ~0x0F00u) | 0x0300u);
    __asm__ volatile("fldcw %0" : : "m"(extended));
  }
  ~TExtendedPrecisionScope() { __asm__ volatile("fldcw %0" : : "m"(FSaved)); }

private:
  uint16_t FSaved = 0;
#endif
};

// Each step goes through memory, so it is rounded to extended precision before the next one.
long double Rounded(long double value) {
  volatile long double stored = value;
  return stored;
}

long double Quotient(long double dividend, long double divisor) {
  if (divisor == 0) throw EZeroDivide("Division by zero");
  return Rounded(dividend / divisor);
}

// Cuts toward zero; the result must be a 32-bit signed integer.
int Trunc(long double value) {
  const long double cut = std::trunc(value);
  if (std::isnan(cut) || cut < -2147483648.0L || cut > 2147483647.0L)
    throw EInvalidOp("Invalid floating point operation");
  return static_cast<int>(cut);
}

}  // namespace

TPreviewSize PreviewSizeOf(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
  TExtendedPrecisionScope precision;
  const long double w = pictureWidth;
  const long double h = pictureHeight;
  const long double ratio = Quotient(h, w);
  // 105 / 150 rounds to the extended value nearest to 0.7.
  const long double tallRatio = Quotient(boxHeight, boxWidth);
  TPreviewSize size;
  if (ratio < tallRatio) {
    int32_t scaledHeight = 0;
    if (__builtin_mul_overflow(pictureHeight, boxWidth, &scaledHeight)) throw EIntOverflow("Integer overflow");
    size.Height = Trunc(Quotient(scaledHeight, w));
    size.Width = Trunc(Quotient(size.Height, ratio));
  } else {
    size.Width = Trunc(Quotient(boxHeight, ratio));
    size.Height = Trunc(Rounded(ratio * size.Width));
  }
  return size;
}

TPreviewSize PreviewSizeOf(int pictureWidth, int pictureHeight) {
  return PreviewSizeOf(pictureWidth, pictureHeight, kPreviewBoxWidth, kPreviewBoxHeight);
}

std::string PictureSizeText(int pictureWidth, int pictureHeight) {
  return std::to_string(pictureWidth) + "*" + std::to_string(pictureHeight);
}
