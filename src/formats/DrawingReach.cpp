/*
 * Follows a drawing through its mapping, pen and path state, and bounds both how far its points
 * reach and how much work its shapes ask for. Points pass through the current mapping into device
 * units and are held against the bound; those of figures then become segments in pixels, summed up
 * in a shape. Drawing that shape charges its work to one budget or, inside a path, merges it into
 * the path, which is charged once it is filled, stroked or widened. Refusals come back as false.
 * The work and the extent drawn lie outside the saved states, so a restore does not wind them
 * back.
 */
#include "formats/DrawingReach.h"

#include <algorithm>
#include <cmath>

namespace {
bool Finite(const TAffine& a) {
  // One infinite or NaN entry would spread through the products of Then into every point mapped
  // afterwards.
  return std::isfinite(a.M11) && std::isfinite(a.M12) && std::isfinite(a.M21) && std::isfinite(a.M22) &&
         std::isfinite(a.Dx) && std::isfinite(a.Dy);
}

// The most a transform stretches a length: never less than its largest stretch.
double Stretch(const TAffine& a) { return std::sqrt(a.M11 * a.M11 + a.M12 * a.M12 + a.M21 * a.M21 + a.M22 * a.M22); }

// Millimetres per logical unit of each metric map mode, from mmLoMetric on.
constexpr double kMillimetresPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
}  // namespace

// Points are row vectors, so `a` acts first and its shift is scaled by `b`: a shift of 5 and then
// a doubling gives Dx = 5 * 2 = 10, and x = 1 lands on 12.
TAffine Then(const TAffine& a, const TAffine& b) {
  return {a.M11 * b.M11 + a.M12 * b.M21, a.M11 * b.M12 + a.M12 * b.M22,      a.M21 * b.M11 + a.M22 * b.M21,
          a.M21 * b.M12 + a.M22 * b.M22, a.Dx * b.M11 + a.Dy * b.M21 + b.Dx, a.Dx * b.M12 + a.Dy * b.M22 + b.Dy};
}

TDrawingReach::TDrawingReach(const TReachBox& frame, double pixelsPerMmX, double pixelsPerMmY, double pixelsPerUnit,
                             double bytes)
    : FFrame(frame),
      FPixelsPerMmX(pixelsPerMmX),
      FPixelsPerMmY(pixelsPerMmY),
      FPixelsPerUnit(pixelsPerUnit),
      FMostWork(kMostDrawingWork + kDrawingWorkPerByte * bytes) {
  // A frame from 0 to 100 across gives a bound from -1600 to 1700: 16 frame widths are added on
  // each side.
  const double width = frame.Right - frame.Left, height = frame.Bottom - frame.Top;
  FBound = {frame.Left - kReachFrames * width, frame.Top - kReachFrames * height, frame.Right + kReachFrames * width,
            frame.Bottom + kReachFrames * height};
}

bool TDrawingReach::SetMapMode(uint32_t mode) {
  if (mode < mmText || mode > mmAnisotropic) return false;
  // Set before the extents, because FixIsotropic returns at once unless the mode is already the
  // isotropic one.
  FState.Mode = mode;
  if (mode == mmText) {
    FState.WindowExtX = FState.WindowExtY = FState.ViewportExtX = FState.ViewportExtY = 1;
  } else if (mode < mmIsotropic) {
    // A metric mode: its units in device pixels, y upwards.
    const double millimetres = kMillimetresPerUnit[mode - mmLoMetric];
    FState.WindowExtX = FState.WindowExtY = 1;
    // With 4 pixels per millimetre, a unit of 0.1 mm becomes 0.4 device pixels.
    FState.ViewportExtX = millimetres * FPixelsPerMmX;
    FState.ViewportExtY = -millimetres * FPixelsPerMmY;
  } else if (mode == mmIsotropic) {
    // Starts from the extents that the mode before left behind; the anisotropic mode keeps those
    // unchanged.
    FixIsotropic();
  }
  return true;
}

bool TDrawingReach::SetWindowOrg(double x, double y) {
  FState.WindowOrgX = x;
  FState.WindowOrgY = y;
  return true;
}

bool TDrawingReach::OffsetWindowOrg(double dx, double dy) {
  return SetWindowOrg(FState.WindowOrgX + dx, FState.WindowOrgY + dy);
}

bool TDrawingReach::SetWindowExt(double x, double y) {
  // Mapping and FixIsotropic divide by the window extents, so a 0 must not get into the state. It
  // is refused in the fixed modes as well, where the value would go unused.
  if (x == 0 || y == 0) return false;
  if (!Scaled()) return true;  // the fixed modes keep their own extents
  FState.WindowExtX = x;
  FState.WindowExtY = y;
  FixIsotropic();
  return true;
}

bool TDrawingReach::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  // Only the divisors need a check here: a numerator of 0 makes an extent of 0, which SetWindowExt
  // refuses.
  if (xDenom == 0 || yDenom == 0) return false;
  return SetWindowExt(FState.WindowExtX * xNum / xDenom, FState.WindowExtY * yNum / yDenom);
}

bool TDrawingReach::SetViewportOrg(double x, double y) {
  FState.ViewportOrgX = x;
  FState.ViewportOrgY = y;
  return true;
}

bool TDrawingReach::SetViewportExt(double x, double y) {
  if (x == 0 || y == 0) return false;
  if (!Scaled()) return true;
  FState.ViewportExtX = x;
  FState.ViewportExtY = y;
  FixIsotropic();
  return true;
}

bool TDrawingReach::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return false;
  return SetViewportExt(FState.ViewportExtX * xNum / xDenom, FState.ViewportExtY * yNum / yDenom);
}

// The isotropic mode keeps a unit as long across as down, in millimetres: the viewport extent
// that would stretch one direction more is cut to the other's scale.
void TDrawingReach::FixIsotropic() {
  if (FState.Mode != mmIsotropic) return;
  // Both scales are taken per millimetre, so pixels that are not square compare rightly. With
  // square pixels, a window of 100 by 100 and a viewport of 200 by 100 give an across twice the
  // down, and the viewport is cut to 100 by 100. The factor is positive, so a mirrored axis stays
  // mirrored.
  const double across = std::abs(FState.ViewportExtX / FState.WindowExtX) / FPixelsPerMmX;
  const double down = std::abs(FState.ViewportExtY / FState.WindowExtY) / FPixelsPerMmY;
  if (across > down)
    FState.ViewportExtX *= down / across;
  else if (down > across)
    FState.ViewportExtY *= across / down;
}

bool TDrawingReach::SetWorldTransform(const TAffine& world) {
  if (!Finite(world)) return false;
  FState.World = world;
  return true;
}

bool TDrawingReach::ModifyWorldTransform(const TAffine& world, uint32_t mode) {
  switch (mode) {
    case 1:
      FState.World = TAffine{};
      return true;
    case 2:
      // The product is what gets checked: two finite transforms can still overflow when
      // multiplied, and then the old one stays in place.
      return SetWorldTransform(Then(world, FState.World));
    case 3:
      return SetWorldTransform(Then(FState.World, world));
    case 4:
      return SetWorldTransform(world);
  }
  return false;
}

bool TDrawingReach::Save() {
  if (FSaved.size() >= kMostSavedStates) return false;
  // The whole state is copied, so the pen and the font reach come back together with the mapping.
  FSaved.push_back(FState);
  return true;
}

bool TDrawingReach::Restore(int64_t which) {
  const int64_t saved = static_cast<int64_t>(FSaved.size());
  // With three states saved, -1 keeps two and takes the third, while 1 keeps none and takes the
  // first. A `which` of 0 gives -1 and is refused, as are -4 and 4.
  const int64_t keep = which < 0 ? saved + which : which - 1;  // the states that stay saved
  if (keep < 0 || keep >= saved) return false;
  // Copied before the resize, which destroys the saved state being read.
  FState = FSaved[static_cast<size_t>(keep)];
  FSaved.resize(static_cast<size_t>(keep));
  return true;
}

TAffine TDrawingReach::Mapping() const {
  // Worked out anew on each call, so no setter has a stored mapping to refresh. The window origin
  // lands on the viewport origin: with origins 10 and 5 and a scale of 2, x = 10 gives 20 + 5 - 20
  // = 5.
  const double scaleX = FState.ViewportExtX / FState.WindowExtX, scaleY = FState.ViewportExtY / FState.WindowExtY;
  const TAffine page{scaleX,
                     0,
                     0,
                     scaleY,
                     FState.ViewportOrgX - FState.WindowOrgX * scaleX,
                     FState.ViewportOrgY - FState.WindowOrgY * scaleY};
  return Then(FState.World, page);
}

bool TDrawingReach::Inside(double x, double y, double margin) const {
  // Written so that a value that is not a number fails.
  return x - margin >= FBound.Left && x + margin <= FBound.Right && y - margin >= FBound.Top &&
         y + margin <= FBound.Bottom;
}

bool TDrawingReach::Fits(double x, double y, double margin, double deviceMargin) {
  const TAffine m = Mapping();
  const double deviceX = x * m.M11 + y * m.M21 + m.Dx, deviceY = x * m.M12 + y * m.M22 + m.Dy;
  // The logical margin grows with the mapping, the device margin does not. Stretch errs upwards:
  // under the identity it is the square root of 2, so a margin of 10 counts as about 14.1.
  if (!Inside(deviceX, deviceY, std::abs(margin) * Stretch(m) + deviceMargin)) return false;
  // The first point sets the box; growing it from the default would draw the device origin in as
  // well.
  if (!FDrawnAny) FDrawn = {deviceX, deviceY, deviceX, deviceY};
  // Kept without the margin, so that DrawnFitsPen can widen it by a pen selected later.
  FDrawn = {std::min(FDrawn.Left, deviceX), std::min(FDrawn.Top, deviceY), std::max(FDrawn.Right, deviceX),
            std::max(FDrawn.Bottom, deviceY)};
  FDrawnAny = true;
  return true;
}

bool TDrawingReach::BoxFits(double left, double top, double right, double bottom, double margin) {
  // An affine map turns the rectangle into a parallelogram, whose extremes are its corners, so
  // four points settle it even under rotation.
  return Fits(left, top, margin) && Fits(right, top, margin) && Fits(left, bottom, margin) &&
         Fits(right, bottom, margin);
}

bool TDrawingReach::DrawnFitsPen() const {
  if (!FDrawnAny) return true;
  const double margin = FState.PenReach * Stretch(Mapping());
  // Two opposite corners are enough, since both this box and the bound lie along the device axes.
  return Inside(FDrawn.Left, FDrawn.Top, margin) && Inside(FDrawn.Right, FDrawn.Bottom, margin);
}

TDrawingReach::TPixel TDrawingReach::PixelOf(double x, double y) const {
  const TAffine m = Mapping();
  return {(x * m.M11 + y * m.M21 + m.Dx - FFrame.Left) * FPixelsPerUnit,
          (x * m.M12 + y * m.M22 + m.Dy - FFrame.Top) * FPixelsPerUnit};
}

double TDrawingReach::PenWidthPixels() const {
  return std::abs(FState.Pen.Width) * Stretch(Mapping()) * FPixelsPerUnit;
}

double TDrawingReach::DashPeriodPixels() const {
  // The least a transform stretches a length: the smaller of its singular values.
  const TAffine m = Mapping();
  // For a stretch of 3 across and 1 down, squares is 10, determinant 3 and spread 8, so least is
  // 1. The max calls keep a rounding error below 0 out of the square roots.
  const double squares = m.M11 * m.M11 + m.M12 * m.M12 + m.M21 * m.M21 + m.M22 * m.M22;
  const double determinant = m.M11 * m.M22 - m.M12 * m.M21;
  const double spread = std::sqrt(std::max(squares * squares - 4 * determinant * determinant, 0.0));
  const double least = std::sqrt(std::max((squares - spread) / 2, 0.0));
  return std::abs(FState.Pen.DashPeriod) * least * FPixelsPerUnit;
}

void TDrawingReach::TShape::AddEdges(int64_t row, double edges) {
  double& count = EdgesPerRow[row];
  // Must come before the count changes. Adding 2 edges to a row of 3 adds 2 * (6 + 2) = 16, which
  // is 25 - 9.
  SortedEdges += edges * (2 * count + edges);  // (count + edges)^2 - count^2
  count += edges;
}

void TDrawingReach::TShape::Add(const TShape& other) {
  Segments += other.Segments;
  Length += other.Length;
  if (other.Bottom >= other.Top) {
    // While this shape has no rows, its Top is only a placeholder and must not take part in the
    // minimum.
    Top = Bottom >= Top ? std::min(Top, other.Top) : other.Top;
    Bottom = std::max(Bottom, other.Bottom);
  }
  EdgeRows += other.EdgeRows;
  // The counts are merged row by row instead of adding the two SortedEdges: 3 and 2 edges on one
  // row make 25, not 9 + 4.
  for (const auto& [row, edges] : other.EdgesPerRow) AddEdges(row, edges);
}

void TDrawingReach::AddSegment(const TPixel& from, const TPixel& to) {
  const double frameRows = (FFrame.Bottom - FFrame.Top) * FPixelsPerUnit;
  const double top = std::min(from.Y, to.Y), bottom = std::max(from.Y, to.Y);
  FShape.Segments += 1;
  FShape.Length += std::hypot(to.X - from.X, to.Y - from.Y);
  // The 1 makes a level edge count as one row.
  FShape.EdgeRows += bottom - top + 1;
  FShape.Top = FShape.Bottom >= FShape.Top ? std::min(FShape.Top, top) : top;
  FShape.Bottom = std::max(FShape.Bottom, bottom);
  // Every point has fit the bound, so the row is a small number.
  const double tableRowHeight = std::max(frameRows, 1.0) / kEdgeTableRowsPerFrame;
  // The floor keeps rows above the frame apart: -0.5 goes to row -1, where a plain cast would put
  // it in row 0.
  FShape.AddEdges(static_cast<int64_t>(std::floor(top / tableRowHeight)), 1);
}

// Stored in pixels, so later mapping changes do not move it. The bound is not checked here; the
// caller calls Fits first.
void TDrawingReach::MoveTo(double x, double y) { FCurrent = PixelOf(x, y); }

void TDrawingReach::BeginFigure(bool fromCurrentPosition) {
  // Ending the open figure may move the current position, so this comes before FCurrent is read
  // below.
  if (FFigureOpen) EndFigure(false);
  FFigureOpen = true;
  // Counting the current position as a point makes the first FigurePoint draw a line from it;
  // otherwise that point only starts the figure.
  FFigureHasPoint = fromCurrentPosition;
  FFigureStart = FFigureLast = FCurrent;
}

bool TDrawingReach::FigurePoint(double x, double y) {
  if (!Fits(x, y, FState.PenReach)) return false;
  const TPixel point = PixelOf(x, y);
  if (FFigureHasPoint)
    AddSegment(FFigureLast, point);
  else
    FFigureStart = point;
  FFigureHasPoint = true;
  FFigureLast = point;
  return true;
}

void TDrawingReach::EndFigure(bool closed) {
  // Lets DrawShape end a figure without knowing whether one is open.
  if (!FFigureOpen) return;
  if (closed && FFigureHasPoint) AddSegment(FFigureLast, FFigureStart);
  if (FFigureHasPoint) FCurrent = FFigureLast;
  FFigureOpen = false;
}

bool TDrawingReach::BoxFigure(double left, double top, double right, double bottom) {
  // A box's outline is no longer than its rectangle's, and crosses no more rows.
  BeginFigure();
  // The fifth point returns to the first, so the outline has its four sides without closing the
  // figure.
  const bool fits = FigurePoint(left, top) && FigurePoint(right, top) && FigurePoint(right, bottom) &&
                    FigurePoint(left, bottom) && FigurePoint(left, top);
  EndFigure(false);
  return fits;
}

bool TDrawingReach::DrawShape(bool stroked, bool filled) {
  EndFigure(false);
  // Nothing is charged yet, and the two flags go unused: how the path is drawn is known only at
  // the record that draws it.
  if (FInPath) {
    FPath.Add(FShape);
    FShape.Clear();
    return true;
  }
  const bool withinWork = Charge(FShape, stroked, filled);
  FShape.Clear();
  return withinWork;
}

bool TDrawingReach::Charge(const TShape& shape, bool stroked, bool filled) {
  if (stroked) {
    const TPenWork& pen = FState.Pen;
    if (pen.Geometric && pen.DashPeriod > 0)
      FWork += (shape.Length / std::max(DashPeriodPixels(), 1.0) + shape.Segments) * kWorkPerPiece;
    else if (pen.Geometric && PenWidthPixels() > 1)
      FWork += shape.Segments * kWorkPerPiece;
    else
      FWork += shape.Length * kWorkPerLinePixel;
  }
  // An empty shape has Top 0 and Bottom -1, so the divisor below would be 0 and the NaN would stay
  // in FWork for good.
  if (filled && shape.Bottom >= shape.Top) {
    // A box 100 pixels high has two upright edges of 101 rows and two level ones of 1, so 204 /
    // 101, about 2 edges, cross a row.
    const double crossingEdges = shape.EdgeRows / (shape.Bottom - shape.Top + 1);
    FWork += shape.EdgeRows * (kWorkPerEdgeRow + crossingEdges * kWorkPerCrossingEdge) +
             shape.SortedEdges * kWorkPerSortedEdge;
  }
  // Written so that a figure that is not a number fails.
  return FWork <= FMostWork;
}

void TDrawingReach::BeginPath() {
  FPath.Clear();
  FInPath = true;
}

void TDrawingReach::AbortPath() {
  FPath.Clear();
  FInPath = false;
}

bool TDrawingReach::DrawPath(bool stroked, bool filled) {
  // Drawing uses the path up, even one that was never ended; drawing again without a new path
  // charges nothing.
  FInPath = false;
  const bool withinWork = Charge(FPath, stroked, filled);
  FPath.Clear();
  return withinWork;
}

bool TDrawingReach::WidenPath() {
  // Each segment becomes an outline as far on each side as half the pen: two edges along it,
  // two across its ends and a join, each crossing up to the pen's width of rows more; the
  // wider the pen, the more edges its joins take.
  const double width = std::max(PenWidthPixels(), 1.0);
  TShape widened;
  // Ten segments under a pen 16 pixels wide become 40 edges and 10 * 2 for the joins, 60 in all.
  widened.Segments = FPath.Segments * 4 + FPath.Segments * std::ceil(width / 8);
  widened.Length = 2 * FPath.Length + FPath.Segments * 4 * width;
  widened.EdgeRows = 2 * FPath.EdgeRows + FPath.Segments * 6 * width;
  if (FPath.Bottom >= FPath.Top) {
    widened.Top = FPath.Top - width / 2;
    widened.Bottom = FPath.Bottom + width / 2;
  }
  // Doubling the edges of a row makes its share of SortedEdges four times as large.
  for (const auto& [row, edges] : FPath.EdgesPerRow) widened.AddEdges(row, 2 * edges);
  // Charges the widening alone, and reads FPath before it is moved over. The outline stays as the
  // path, so a later fill or stroke is charged for the widened shape.
  FWork += FPath.Segments * width * kWorkPerWidenedPixel;
  FPath = std::move(widened);
  FInPath = false;
  return FWork <= FMostWork;
}
