#pragma once
// How far a metafile's drawing reaches. The system's player draws a shape at whatever size its
// records give it, clipped or not: an ellipse a thousand times its frame keeps it busy for
// minutes. So the records that set the mapping (window, viewport, map mode, world transform,
// saved states) are followed here, and every point a record draws, widened by the pen or the
// font it draws with, is mapped to device units and must lie within the bound: the frame
// widened by kReachFrames frames on every side. A mapping that cannot be followed is refused.

#include <cstddef>
#include <cstdint>
#include <vector>

// How many frames the drawing may reach past the frame on each side.
constexpr double kReachFrames = 16;
// How many saved states of the mapping are followed at once.
constexpr size_t kMostSavedStates = 1024;

// A rectangle in device units; Left <= Right and Top <= Bottom.
struct TReachBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// An affine transform, as the system writes one: x' = x M11 + y M21 + Dx, y' = x M12 + y M22 + Dy.
struct TAffine {
  double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
};

class TDrawingReach {
public:
  // The map modes of the system.
  enum : uint32_t { mmText = 1, mmLoMetric, mmHiMetric, mmLoEnglish, mmHiEnglish, mmTwips, mmIsotropic, mmAnisotropic };

  // `frame`: where the picture's frame lies in device units. `pixelsPerMm`: the device's pixels
  // per millimetre across and down, which the metric map modes and the isotropic one need.
  TDrawingReach(const TReachBox& frame, double pixelsPerMmX, double pixelsPerMmY);

  // The records that set the mapping; each is false where the mapping cannot be followed (an
  // unknown mode, an extent of 0, a scale by 0, a transform that is not finite, a restore of a
  // state never saved).
  bool SetMapMode(uint32_t mode);
  bool SetWindowOrg(double x, double y);
  bool OffsetWindowOrg(double dx, double dy);
  bool SetWindowExt(double x, double y);
  bool ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  bool SetViewportOrg(double x, double y);
  bool SetViewportExt(double x, double y);
  bool ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  bool SetWorldTransform(const TAffine& world);
  // 1 identity, 2 the given transform before the current one, 3 after it, 4 set.
  bool ModifyWorldTransform(const TAffine& world, uint32_t mode);
  // False past kMostSavedStates states saved and not restored: no picture nests so deep, and
  // the states are kept here.
  bool Save();
  // A negative count goes back that many saved states; a positive one to that saved state.
  bool Restore(int64_t which);

  // Half the width of the pen drawn with, and the size of the font written with, in logical units.
  void SetPenReach(double reach) { FState.PenReach = reach; }
  void SetFontReach(double reach) { FState.FontReach = reach; }
  double PenReach() const { return FState.PenReach; }
  double FontReach() const { return FState.FontReach; }

  // Whether the logical point, widened by `margin` logical units and `deviceMargin` device
  // units on every side, lies within the bound.
  bool Fits(double x, double y, double margin = 0, double deviceMargin = 0);
  // The same for the four corners of a rectangle.
  bool BoxFits(double left, double top, double right, double bottom, double margin = 0);
  // Whether everything drawn so far, widened by the pen, lies within the bound: a path is
  // stroked with the pen selected when it is stroked.
  bool DrawnFitsPen() const;

private:
  struct TState {
    uint32_t Mode = mmText;
    double WindowOrgX = 0, WindowOrgY = 0, WindowExtX = 1, WindowExtY = 1;
    double ViewportOrgX = 0, ViewportOrgY = 0, ViewportExtX = 1, ViewportExtY = 1;
    TAffine World;
    double PenReach = 0, FontReach = 0;
  };

  bool Scaled() const { return FState.Mode == mmIsotropic || FState.Mode == mmAnisotropic; }
  void FixIsotropic();
  // World then page: logical units to device units.
  TAffine Mapping() const;
  bool Inside(double x, double y, double margin) const;

  TReachBox FBound;
  double FPixelsPerMmX, FPixelsPerMmY;
  TState FState;
  std::vector<TState> FSaved;
  TReachBox FDrawn{};
  bool FDrawnAny = false;
};

// The first transform, then the second.
TAffine Then(const TAffine& first, const TAffine& second);
