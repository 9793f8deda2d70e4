/*
 * A name's key is recorded before its value is tested, so an empty first value still blocks later
 * lines.
 */
#include "pictures/ListFileEntries.h"

void TListFileEntries::Take(std::string name, std::string value) {
  if (name.empty()) return;
  if (!FSeenKeys.insert(FKeyOf(name)).second) return;
  if (value.empty()) return;
  FEntries.push_back({std::move(name), std::move(value)});
}
