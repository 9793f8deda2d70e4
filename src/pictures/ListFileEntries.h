#pragma once
// The list file "korvex.ini" without Windows: the entries of its "Files" section collected in
// file order, and the file's text with that section written anew.
//
// Names are matched without regard to case through a key that the caller gives (on Windows the
// name upper-cased as the file system compares names): two names are one name exactly when
// their keys are equal, so collecting a long list costs one key and one hash look-up per line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct TListFileEntry {
  std::string Name;
  std::string Value;
};

using TNameKey = std::function<std::string(const std::string& name)>;

class TListFileEntries {
public:
  explicit TListFileEntries(TNameKey keyOf) : FKeyOf(std::move(keyOf)) {}

  // Takes the next line of the section. The first line of a name decides: it gives an entry
  // at its place when its value is not empty, and no entry when it is; later lines whose name
  // is the same name change nothing (the look-up of a key finds its first line). A line with
  // an empty name is skipped.
  void Take(std::string name, std::string value);

  const std::vector<TListFileEntry>& Entries() const { return FEntries; }

private:
  TNameKey FKeyOf;
  std::unordered_set<std::string> FSeenKeys;
  std::vector<TListFileEntry> FEntries;
};

// The (name, value) lines of a section as the profile functions give it in one read: each
// line "name=value" ends with a zero byte, and an empty line (or the end of the `length` bytes
// filled) ends the section. A name ends at its first "="; a line without one has an empty
// value. Spaces and tabs around the name and the value are not part of them, and a value in
// matching quotes loses its quotes, as when a single key is read.
std::vector<TListFileEntry> LinesOfSectionBuffer(const char* buffer, size_t length);

// The encodings a list file is read and written in. A file that starts with a UTF-16 mark is
// UTF-16; one that starts with the UTF-8 mark, or whose bytes are well-formed UTF-8 holding at
// least one multi-byte sequence, is UTF-8; every other file is in the ANSI code page (so a
// file this program wrote in the code page reads and saves as it always did).
enum class TListFileEncoding { Ansi, Utf8, Utf8WithMark, Utf16 };

extern const char kUtf8Mark[];  // EF BB BF

TListFileEncoding ListFileEncodingOf(std::string_view bytes);
// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);
// Whether the bytes hold at least one byte outside ASCII.
bool HasNonAsciiByte(std::string_view bytes);

// Whether the line (without its line end) starts a section: after blanks, a "[" with a "]"
// after it; the name is what lies between the "[" and the last "]", without blanks around it.
// A line such as "[broken" starts nothing: it is a line of the section it stands in. The reader
// and the save take sections by this one rule.
bool IsSectionHeader(std::string_view line, std::string* name = nullptr);

// The (name, value) lines of the first section named `section` (matched without regard to
// case) in the text of a file (after its mark, if any), as the profile functions read them:
// blank lines and lines starting with ";" are not lines of the section, and the rest are split
// as LinesOfSectionBuffer splits them.
std::vector<TListFileEntry> LinesOfSectionInText(std::string_view text, const std::string& section);

// The text of a profile file with its first section named `section` (matched without regard
// to case) holding just `lines` (each "name=value", without its line end), in place: the
// section's header and lines are replaced and every other byte of the file stays as it was.
// With no lines the section goes, header and all. A file without the section gets it added
// at its end. Lines are written with "\r\n", as the profile functions write them.
std::string ProfileTextWithSection(const std::string& text, const std::string& section,
                                   const std::vector<std::string>& lines);

// The same for the whole bytes of a list file in `encoding` (not UTF-16, which the profile
// functions write), the lines already in that encoding: a UTF-8 mark stays in front, and the
// section is looked for in the text after it.
std::string ListFileTextWithSection(const std::string& bytes, TListFileEncoding encoding, const std::string& section,
                                    const std::vector<std::string>& lines);
