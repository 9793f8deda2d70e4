#pragma once
// Window descriptions are written in pixels at 96 pixels per inch. A screen of another
// density shows each length multiplied by its pixels per inch over 96, rounded to the nearest
// pixel with halves away from zero, as MulDiv rounds: one rule for positions, sizes, column
// widths, pictures and fonts alike.

inline constexpr int kDesignPixelsPerInch = 96;

// A length of the description (in pixels at 96 per inch) on a screen of `pixelsPerInch`.
int ScaledToPixelsPerInch(int designPixels, int pixelsPerInch);

// The character height (negative: the em height without the internal leading) of a font of
// `points` points on a screen of `pixelsPerInch`: 8 points at 96 per inch are -11.
int FontHeightForPixelsPerInch(int points, int pixelsPerInch);
