#pragma once
// The (name, value) pairs of the list file's section, collected in file order. Names are
// compared without regard to case by the comparison the caller gives (the look-up of the
// picture list on Windows), so names that differ only in case make one entry, at the place
// of the first.

#include <functional>
#include <string>
#include <vector>

struct TListFileEntry {
  std::string Name;
  std::string Value;
};

using TNameComparison = std::function<bool(const std::string& a, const std::string& b)>;

class TListFileEntries {
public:
  explicit TListFileEntries(TNameComparison sameName) : FSameName(std::move(sameName)) {}

  // Takes the next pair of the file:
  // - an empty value drops the pair and removes an earlier entry of the same name;
  // - a name already collected gets the new value and keeps its place;
  // - any other pair is appended.
  void Take(std::string name, std::string value);

  const std::vector<TListFileEntry>& Entries() const { return FEntries; }

private:
  TNameComparison FSameName;
  std::vector<TListFileEntry> FEntries;
};

// The names of a key-name buffer of the profile functions: each ends with a zero byte, an
// empty name (or the end of the `length` bytes filled) ends the list.
std::vector<std::string> NamesOfKeyBuffer(const char* buffer, size_t length);
