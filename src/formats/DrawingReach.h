#pragma once
// How far a metafile's drawing reaches, and how much work it asks for. The system's player
// draws a shape at whatever size its records give it, clipped or not: an ellipse a thousand
// times its frame keeps it busy for minutes. So the records that set the mapping (window,
// viewport, map mode, world transform, saved states) are followed here, and every point a
// record draws, widened by the pen or the font it draws with, is mapped to device units and
// must lie within the bound: the frame widened by kReachFrames frames on every side. A mapping
// that cannot be followed is refused.
//
// Near its frame, a small file can still ask for minutes: lines of a dashed geometric pen are
// drawn a dash at a time, each dash a shape of its own; a filled shape costs each of its edges
// every row of pixels it crosses; a path widened by a wide pen becomes a shape of many edges,
// each as tall as the pen is wide. So the shapes drawn are followed as well, and the work they
// ask for must stay within kMostDrawingWork.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// How many frames the drawing may reach past the frame on each side.
constexpr double kReachFrames = 16;
// How many saved states of the mapping are followed at once.
constexpr size_t kMostSavedStates = 1024;

// A rectangle in device units; Left <= Right and Top <= Bottom.
struct TReachBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The work the player is asked for, in about microseconds of its time on a desktop machine of
// today, counted at the largest size a picture is drawn at, its natural size (the renderer's;
// the preview draws it as large or smaller):
// - a line of a geometric pen wider than a pixel, or of any dashed geometric pen, is a shape of
//   its own for each segment or each dash: kWorkPerPiece each;
// - a filled shape costs kWorkPerEdgeRow for each row of pixels that each of its edges crosses
//   (outside the frame too), and more the more edges cross one row: kWorkPerCrossingEdge for
//   each edge that crosses a row, times the edges that cross it on average; and the edges that
//   begin on one row of the shape's table of edges are sorted in among each other;
// - a path widened by a pen: kWorkPerWidenedPixel for each pixel of the pen's width at each of
//   its segments, and it becomes an outline of edges as tall as the pen is wide;
// - any other line: kWorkPerLinePixel for each pixel of its length.
// The drawing may ask for kMostDrawingWork, and kDrawingWorkPerByte more for each byte of the
// metafile: what the bytes of plain records ask for grows with them, as with any file, and
// drawing is refused only where it asks for much more than its bytes. Real pictures stay far
// under: twenty thousand filled polygons (3.8 MB) ask for some three hundred thousand, and the
// player draws them in a quarter of a second; small rectangles ask for 0.15 a byte.
constexpr double kMostDrawingWork = 2e6;
constexpr double kDrawingWorkPerByte = 0.25;
constexpr double kWorkPerPiece = 80;
constexpr double kWorkPerEdgeRow = 0.15;
constexpr double kWorkPerCrossingEdge = 1.6e-4;
constexpr double kWorkPerSortedEdge = 0.003;
constexpr double kWorkPerLinePixel = 0.03;
constexpr double kWorkPerWidenedPixel = 4;
// The rows of the table of edges, across the frame: a shape's edges sort by the row they begin on.
constexpr double kEdgeTableRowsPerFrame = 128;

// The pen that lines are drawn with, as far as the work of drawing them goes.
struct TPenWork {
  bool Geometric = false;
  double Width = 0;       // logical units
  double DashPeriod = 0;  // the length of one round of its style in logical units; 0: solid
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
  // `pixelsPerUnit`: the pixels of the picture's natural size in a device unit, and `bytes` the
  // metafile's size, for the work.
  TDrawingReach(const TReachBox& frame, double pixelsPerMmX, double pixelsPerMmY, double pixelsPerUnit = 1,
                double bytes = 0);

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

  // The pen drawn with, which reaches half its width; the size of the font written with, in
  // logical units.
  void SetPen(const TPenWork& pen) {
    FState.PenReach = std::abs(pen.Width) / 2;
    FState.Pen = pen;
  }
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

  // Shapes. A record that draws lines gives each of its figures point by point: each point
  // must fit, widened by the pen, and the lines between them count for the shape. A figure
  // of the "to" records begins at the current position; each figure leaves it at its end.
  void BeginFigure(bool fromCurrentPosition = false);
  bool FigurePoint(double x, double y);
  void EndFigure(bool closed);
  // A shape that is a box (a rectangle, an ellipse, an arc and the like): its four corners.
  bool BoxFigure(double left, double top, double right, double bottom);
  void MoveTo(double x, double y);
  // The figures given since the last shape drawn: stroked with the pen, filled, or both; inside
  // a path they become part of the path instead. False when the work of all the drawing so far
  // goes past what the metafile may ask for.
  bool DrawShape(bool stroked, bool filled);

  // The path records: the figures between the beginning and the end are the path, which
  // the later records fill, stroke, widen or clip to. A clip to the path fills it as a region.
  void BeginPath();
  void EndPath() { FInPath = false; }
  void AbortPath();
  bool FillPath() { return DrawPath(false, true); }
  bool StrokePath() { return DrawPath(true, false); }
  bool StrokeAndFillPath() { return DrawPath(true, true); }
  bool WidenPath();

private:
  struct TState {
    uint32_t Mode = mmText;
    double WindowOrgX = 0, WindowOrgY = 0, WindowExtX = 1, WindowExtY = 1;
    double ViewportOrgX = 0, ViewportOrgY = 0, ViewportExtX = 1, ViewportExtY = 1;
    TAffine World;
    double PenReach = 0, FontReach = 0;
    TPenWork Pen;
  };

  // The lines of a shape, in pixels of the natural size.
  struct TShape {
    double Segments = 0, Length = 0;
    double Top = 0, Bottom = -1;                      // the rows it covers; none while Bottom < Top
    double EdgeRows = 0;                              // the rows that each edge crosses, summed
    double SortedEdges = 0;                           // the sum of the squares of the counts of EdgesPerRow
    std::unordered_map<int64_t, double> EdgesPerRow;  // edges by the row of the edge table they begin on

    void AddEdges(int64_t row, double edges);
    void Add(const TShape& other);
    void Clear() { *this = TShape{}; }
  };

  // A point in pixels of the natural size.
  struct TPixel {
    double X = 0, Y = 0;
  };

  bool Scaled() const { return FState.Mode == mmIsotropic || FState.Mode == mmAnisotropic; }
  void FixIsotropic();
  // World then page: logical units to device units.
  TAffine Mapping() const;
  bool Inside(double x, double y, double margin) const;
  TPixel PixelOf(double x, double y) const;
  void AddSegment(const TPixel& from, const TPixel& to);
  // The pen's width and its dashes' period in pixels: the most and the least the mapping
  // stretches a length.
  double PenWidthPixels() const;
  double DashPeriodPixels() const;
  bool Charge(const TShape& shape, bool stroked, bool filled);
  bool DrawPath(bool stroked, bool filled);

  TReachBox FFrame, FBound;
  double FPixelsPerMmX, FPixelsPerMmY, FPixelsPerUnit;
  TState FState;
  std::vector<TState> FSaved;
  TReachBox FDrawn{};
  bool FDrawnAny = false;

  // The work so far, the shape being given, and the path.
  double FWork = 0, FMostWork;
  TShape FShape, FPath;
  bool FInPath = false;
  TPixel FCurrent, FFigureStart, FFigureLast;
  bool FFigureOpen = false, FFigureHasPoint = false;
};

// The first transform, then the second.
TAffine Then(const TAffine& first, const TAffine& second);
