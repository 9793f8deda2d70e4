#pragma once
// The graphics classes: pictures that load from files, report their size and draw on a
// canvas (Windows bitmaps, icons, metafiles; JPEG pictures in win/JpegImage.h), the picture object
// that chooses the class by the file's extension, and the canvas.
//
// Loading fails with "Cannot open file %s" when the file is missing or cannot be opened for
// reading (it is opened read-only, and others may read it meanwhile), or with the class's own
// message when the content is not a picture of its kind; the object then keeps what it held.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/Component.h"
#include "formats/PictureFormats.h"
#include "win/FilePath.h"
#include "win/Handles.h"

class TGraphic;

// Draws on a device context that someone else owns: a bitmap's memory DC, a paint DC.
class TCanvas {
public:
  TCanvas() = default;
  explicit TCanvas(HDC dc) : FHandle(dc) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return FHandle; }
  void SetHandle(HDC dc) { FHandle = dc; }

  // The graphic at its own size, top-left corner at (x, y).
  void Draw(int x, int y, TGraphic& graphic);
  // The graphic scaled to `rect` (an icon keeps its own size, at the rectangle's corner).
  void StretchDraw(const RECT& rect, TGraphic& graphic);
  void FillRect(const RECT& rect, COLORREF color);

private:
  HDC FHandle = nullptr;
};

class TGraphic : public TObject {
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void LoadFromFile(const TFilePath& fileName) = 0;
  // Reads the file for a picture shown no larger than about width x height pixels. A class
  // that can decode at a reduced scale keeps only what covers that; the rest read it whole.
  virtual void LoadReducedFromFile(const TFilePath& fileName, int width, int height) {
    (void)width;
    (void)height;
    LoadFromFile(fileName);
  }
  // Draws the picture with its top-left corner at `rect`'s, scaled to `rect`.
  virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;

  TNotifyEvent OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// A Windows bitmap: one loaded from a BMP file (kept as a DIB section at the file's depth),
// a top-down DIB made for decoded pixels, or a raster in the display's pixel format.
class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;

  // The picture's own size: for one read reduced, that of the file's picture.
  int Width() const override { return FOwnWidth ? FOwnWidth : FWidth; }
  int Height() const override { return FOwnHeight ? FOwnHeight : FHeight; }
  bool Empty() const override { return !FHandle; }
  // Reads a BMP file. "Bitmap image is not valid" when its first two bytes are not "BM" or
  // its headers do not describe the pixels it holds, a file of 0 bytes included.
  void LoadFromFile(const TFilePath& fileName) override;
  // Reads a BMP file for a preview of about width x height pixels: of a picture more than
  // twice that size, only the rows and pixels of a sampling that covers twice that size are
  // read, row by row, and kept; the size stays the picture's own, and drawing scales the
  // sampling. (Run-length data, which cannot be read by rows, is read whole.)
  void LoadReducedFromFile(const TFilePath& fileName, int width, int height) override;
  void Draw(TCanvas& canvas, const RECT& rect) override;
  // Writes an uncompressed BMP at the bitmap's own depth (a colour table only at 8 bits per
  // pixel or fewer); an empty bitmap writes an empty file. The file is written beside the old
  // one and replaces it whole (TReplacingFile): "Cannot create file %s" when it cannot be made
  // or put in place, "Stream write error" when it cannot be written; the old file then stays.
  void SaveToFile(const std::string& fileName);

  // Makes the bitmap a white raster of this size in the display's pixel format (a
  // device-compatible bitmap); a width or height of 0 makes it empty.
  void SetDeviceSize(int width, int height);
  // Makes the bitmap a top-down DIB of 24 or 32 bits per pixel whose rows ScanLine gives;
  // its pixels are not initialised.
  void SetDibSize(int width, int height, int bitsPerPixel);
  // Row `row` (0 is the top) of a DIB.
  uint8_t* ScanLine(int row) const;

  HBITMAP Handle() const { return FHandle.Get(); }
  // Bits per pixel of the bitmap as stored (the display's depth for a device raster).
  int BitsPerPixel() const;
  // A canvas over the bitmap, made the first time it is asked for.
  TCanvas& Canvas();
  // Releases the pixels: the bitmap becomes empty.
  void Clear();

private:
  friend class TBmpFileBands;  // fills a DIB section of its own band by band

  // Takes the bitmap; for a DIB section, `topDown` tells the order of its rows in memory.
  void Adopt(UniqueHBitmap bitmap, int width, int height, bool topDown = false);
  void ReleaseCanvas();

  UniqueHBitmap FHandle;
  int FWidth = 0;  // of the raster
  int FHeight = 0;
  int FOwnWidth = 0;  // of the picture a reduced load sampled, else 0
  int FOwnHeight = 0;
  uint8_t* FBits = nullptr;  // a DIB's pixels, top row first when FStride > 0
  ptrdiff_t FStride = 0;
  UniqueMemoryDc FCanvasDc;
  HGDIOBJ FCanvasOldBitmap = nullptr;
  TCanvas FCanvas;
};

// The bits per pixel that a BMP file stores a raster of this depth in: its own, or 32 for a
// raster whose depth the format does not have.
int BmpDepthOfRaster(int bitsPerPixel);

// A BMP file read a band of rows at a time, for a picture that is drawn once and never held
// whole. (Run-length data, which cannot be cut into bands, is unpacked whole.)
class TBmpFileBands {
public:
  // Reads the headers: "Cannot open file %s", "Bitmap image is not valid" (a file of 0 bytes,
  // a picture of no pixels too).
  explicit TBmpFileBands(const TFilePath& fileName);
  ~TBmpFileBands();
  TBmpFileBands(const TBmpFileBands&) = delete;
  TBmpFileBands& operator=(const TBmpFileBands&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Where rows [firstRow, firstRow + rows) of the picture (0 is the top row) can be copied
  // from: a DC whose raster holds them from row `Top` down, at the file's own depth.
  struct TSource {
    HDC Dc;
    int Top;
  };
  TSource Band(int firstRow, int rows);

  // Whether ReadRows32 can give the rows: uncompressed rows of any depth but 16 bits per pixel.
  bool WidensTo32() const;
  // Rows [firstRow, firstRow + rows) at 32 bits per pixel, as a raster of a 32-bit display
  // would hold them (formats/BmpFormat.h: WidenBmpRowTo32), bottom row first, without
  // padding: as a work bitmap of the picture's width stores them.
  void ReadRows32(int firstRow, int rows, uint8_t* target);

private:
  struct TState;
  std::unique_ptr<TState> FState;
  int FWidth = 0;
  int FHeight = 0;
};

// A Windows icon. The size it reports is the system's large-icon size (SM_CXICON by
// SM_CYICON), whatever its file holds; it draws at the pixel size of its own image.
class TIcon : public TGraphic {
public:
  TIcon() = default;
  int Width() const override;
  int Height() const override;
  bool Empty() const override { return !FHandle; }
  // Reads an .ico file and takes its image nearest the large-icon size;
  // "Icon image is not valid" when the file is not an icon file.
  void LoadFromFile(const TFilePath& fileName) override;
  // Draws at its own pixel size at the rectangle's top-left corner, never scaled; its
  // transparent pixels leave what is below.
  void Draw(TCanvas& canvas, const RECT& rect) override;

  HICON Handle() const { return FHandle.Get(); }
  // Takes ownership of `icon`.
  void SetHandle(HICON icon);
  // Copies another icon (none clears this one).
  void Assign(const TIcon* source);
  // Loads an icon resource of the program at its natural size.
  void LoadFromResourceName(HINSTANCE instance, const char* name);
  // Loads the image of an icon resource made for width x height pixels (the system scales
  // the nearest one when the resource has no image of that size).
  void LoadFromResourceName(HINSTANCE instance, const char* name, int width, int height);
  // The pixel size of the icon's image.
  SIZE ImageSize() const { return FImageSize; }

private:
  UniqueHIcon FHandle;
  SIZE FImageSize{};
};

// An enhanced metafile, or a Windows metafile with the placeable header. Its size is its
// natural size in display pixels: from the frame of an enhanced metafile, from the bounding
// box and units per inch of a placeable one. It plays so that the frame (the bounding box)
// fills the rectangle it is drawn in.
class TMetafile : public TGraphic {
public:
  TMetafile();
  ~TMetafile() override;
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  bool Empty() const override { return !FEnhanced && !FWindows; }
  // "Metafile is not valid" for anything else, and for a metafile whose records fail the walk
  // of formats/EmfFormat.h or formats/WmfFormat.h (checked before the system sees any) or whose
  // natural size is not at least one pixel across and down.
  void LoadFromFile(const TFilePath& fileName) override;
  void Draw(TCanvas& canvas, const RECT& rect) override;

  bool Enhanced() const { return static_cast<bool>(FEnhanced); }

private:
  UniqueHEnhMetafile FEnhanced;
  UniqueHMetafile FWindows;
  RECT FBounds{};  // the placeable header's bounding box, in metafile units
  int FWidth = 0;
  int FHeight = 0;
};

// An empty picture object of the class registered for a kind (none for pkNone).
std::unique_ptr<TGraphic> NewGraphic(TPictureKind kind);

// Holds one graphic of any class; loading a file picks the class by its extension.
class TPicture : public TObject {
public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  // The graphic when it is a bitmap, else none.
  TBitmap* Bitmap() const;
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Loads the file with the class registered for its extension (bmp, ico, wmf, emf, jpg,
  // jpeg, in any letter case); "Unknown picture file extension (.%s)" for any other. On a
  // failure the picture keeps the graphic it had.
  void LoadFromFile(const TFilePath& fileName);
  // The same for a preview of about width x height pixels, read with the graphic's reduced
  // load (a JPEG picture is decoded only as large as needed to cover that); its size stays its own.
  void LoadPreviewFromFile(const TFilePath& fileName, int width, int height);

  TNotifyEvent OnChange;

private:
  void Changed();

  std::unique_ptr<TGraphic> FGraphic;
};
