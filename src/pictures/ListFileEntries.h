#pragma once
// The rows of the list file "korvex.ini": the entries of its "Files" section collected in file
// order. (The file's bytes, lines and encodings are in ListFileText.h.)
//
// Names are matched without regard to case through a key that the caller gives (on Windows the
// name upper-cased as the file system compares names): two names are one name exactly when
// their keys are equal, so collecting a long list costs one key and one hash look-up per line.

#include <functional>
#include <string>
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
