// The comparison of picture paths as the file system compares names, and the keys that stand
// for it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pictures/PicturePathComparison.h"
#include "win/system/WideText.h"

namespace {

// Holds two ways of comparing picture paths to one rule: SamePicturePath answers for a pair, while
// PicturePathKey turns one path into a string that can be compared or looked up by itself. The
// first test shows only that the two agree, over a set of near misses. The second states which
// paths are the same, and the third checks the key one UTF-16 unit at a time against the system's
// ordinal comparison. No test needs a window or leaves state for another.
TEST(PicturePathComparison, KeysAreEqualExactlyWhenTheComparisonCallsPathsEqual) {
  // Groups of look-alikes: case pairs, Latin letters posing as Cyrillic ones, hyphens, ligatures,
  // accents, and the empty path. The literal with \xAD is split in two because the "b" after it
  // would otherwise be read as a further hex digit.
  const std::wstring names[] = {
      WideOfAnsi("C:\\Pictures\\sea.jpg"),
      WideOfAnsi("c:\\PICTURES\\SEA.JPG"),
      WideOfAnsi("C:\\Pictures\\sea.jpeg"),
      WideOfAnsi("C:\\Pictures\\sea .jpg"),
      WideOfAnsi("C:\\Картинки\\Море.jpg"),
      WideOfAnsi("c:\\КАРТИНКИ\\море.JPG"),
      WideOfAnsi("C:\\картинки\\море.jpg"),
      WideOfAnsi("C:\\Картинки\\Mope.jpg"),
      WideOfAnsi("C:\\ёлка.jpg"),
      WideOfAnsi("C:\\Ёлка.jpg"),
      WideOfAnsi("C:\\елка.jpg"),
      WideOfAnsi("C:\\co-op.jpg"),
      WideOfAnsi("C:\\coop.jpg"),
      WideOfAnsi("C:\\co'op.jpg"),
      WideOfAnsi("C:\\Ґ.jpg"),
      WideOfAnsi("C:\\ґ.jpg"),
      WideOfAnsi("C:\\Ї.jpg"),
      WideOfAnsi("C:\\ї.jpg"),
      WideOfAnsi("C:\\a\xAD"
                 "b.jpg"),
      WideOfAnsi("C:\\ab.jpg"),
      WideOfAnsi("C:\\№1.jpg"),
      WideOfAnsi("C:\\N1.jpg"),
      L"C:\\stra\u00DFe.jpg",
      L"C:\\STRASSE.jpg",
      L"C:\\\u00C6.jpg",
      L"C:\\\u00E6.jpg",
      L"C:\\AE.jpg",
      L"C:\\caf\u00E9.jpg",
      L"C:\\CAF\u00C9.jpg",
      L"C:\\cafe\u0301.jpg",
      L"C:\\\uFF21.jpg",
      L"C:\\\uFF41.jpg",
      L"C:\\A.jpg",
      L"C:\\\u03A9mega.jpg",
      L"C:\\\u03C9MEGA.jpg",
      L"C:\\\U0001F600.jpg",
      L"C:\\\U0001F601.jpg",
      L"",
      L" ",
  };
  // Goes through every ordered pair, a name with itself included, so an answer that depended on
  // the order of the arguments would show.
  for (const std::wstring& a : names)
    for (const std::wstring& b : names)
      EXPECT_EQ(SamePicturePath(a, b), PicturePathKey(a) == PicturePathKey(b))
          << Utf8OfWide(a) << " | " << Utf8OfWide(b);
}

// Letters that differ in case alone are one name; what a reader of a language takes for one
// word is not.
TEST(PicturePathComparison, OnlyCaseIsIgnored) {
  // Case folding maps one character to one character: full-width U+FF21 equals U+FF41 but not
  // plain "A", and U+00DF never becomes "ss". A trailing space also makes another path.
  const struct {
    std::wstring a, b;
    bool same;
  } cases[] = {
      {L"C:\\Pictures\\sea.jpg", L"c:\\PICTURES\\SEA.JPG", true},
      {L"C:\\\u041C\u043E\u0440\u0435.jpg", L"C:\\\u043C\u041E\u0420\u0415.JPG", true},
      {L"C:\\\u0401\u043B\u043A\u0430.jpg", L"C:\\\u0451\u043B\u043A\u0430.jpg", true},
      {L"C:\\caf\u00E9.jpg", L"C:\\CAF\u00C9.jpg", true},
      {L"C:\\\u00C6.jpg", L"C:\\\u00E6.jpg", true},
      {L"C:\\\u03A9mega.jpg", L"C:\\\u03C9MEGA.jpg", true},
      {L"C:\\\uFF21.jpg", L"C:\\\uFF41.jpg", true},
      {L"C:\\stra\u00DFe.jpg", L"C:\\strasse.jpg", false},
      {L"C:\\\u00E6.jpg", L"C:\\ae.jpg", false},
      {L"C:\\caf\u00E9.jpg", L"C:\\cafe\u0301.jpg", false},
      {L"C:\\\uFF21.jpg", L"C:\\A.jpg", false},
      {L"C:\\a\u00ADb.jpg", L"C:\\ab.jpg", false},
      {L"C:\\co-op.jpg", L"C:\\coop.jpg", false},
      {L"C:\\\u0451\u043B\u043A\u0430.jpg", L"C:\\\u0435\u043B\u043A\u0430.jpg", false},
      {L"C:\\\U0001F600.jpg", L"C:\\\U0001F601.jpg", false},
      {L"C:\\sea.jpg", L"C:\\sea.jpg ", false},
  };
  // Both functions are held to the stated answer, so they cannot pass by being wrong together.
  for (const auto& c : cases) {
    EXPECT_EQ(c.same, SamePicturePath(c.a, c.b)) << Utf8OfWide(c.a) << " | " << Utf8OfWide(c.b);
    EXPECT_EQ(c.same, PicturePathKey(c.a) == PicturePathKey(c.b)) << Utf8OfWide(c.a) << " | " << Utf8OfWide(c.b);
  }
}

// The key's table is the one the system's own ordinal comparison ignores case by, for every
// character: each one compares equal to its key's character, and a key is its own key.
TEST(PicturePathComparison, TheKeyUpperCasesEveryCharacterAsTheSystemComparesNames) {
  int mismatches = 0;
  for (unsigned code = 1; code < 0x10000; ++code) {
    const std::wstring one(1, static_cast<wchar_t>(code));
    const std::string key = PicturePathKey(one);
    // One character gives a key of exactly one wchar_t in bytes; the copy below relies on that
    // size.
    ASSERT_EQ(key.size(), sizeof(wchar_t));
    wchar_t upper = 0;
    memcpy(&upper, key.data(), sizeof(upper));
    const std::wstring mapped(1, upper);
    // For "a" the key holds "A": the two must compare equal with case ignored, and the key of "A"
    // must again be "A".
    const bool consistent =
        CompareStringOrdinal(one.data(), 1, mapped.data(), 1, TRUE) == CSTR_EQUAL && PicturePathKey(mapped) == key;
    // Counts each mismatch but reports only the first ten, so that a wrong table does not flood
    // the output.
    if (!consistent && ++mismatches <= 10) ADD_FAILURE() << "U+" << std::hex << code;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
