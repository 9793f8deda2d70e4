#pragma once
// The arithmetic of the preview pane: the size at which a picture of w by h pixels is shown
// in the box of 150 by 105 pixels (at 96 pixels per inch; the box grows with the screen's
// density, and the same arithmetic runs on the grown box), and the size text under it.
//
// It is worked in x87 extended precision (64-bit mantissa, rounding to nearest), each product
// and quotient rounded before the next step, so some whole results come out one lower
// (7 by 15 shows at 48 by 102). Users know the preview at exactly these sizes.

#include <string>

struct TPreviewSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TPreviewSize&) const = default;
};

// The preview box as the window description gives it, at 96 pixels per inch. A picture whose
// height / width is below the box's own (0.7) is wide and fills the box's width.
inline constexpr int kPreviewBoxWidth = 150;
inline constexpr int kPreviewBoxHeight = 105;

// The shown size of a picture in a box of boxWidth by boxHeight pixels. EZeroDivide for a
// division by 0 (a width or a height of 0), EIntOverflow when h * boxWidth leaves the 32-bit
// range, EInvalidOp when a result leaves it.
TPreviewSize PreviewSizeOf(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);
// The same in the box of 150 by 105.
TPreviewSize PreviewSizeOf(int pictureWidth, int pictureHeight);

// "W*H": 1024 by 768 gives "1024*768".
std::string PictureSizeText(int pictureWidth, int pictureHeight);
