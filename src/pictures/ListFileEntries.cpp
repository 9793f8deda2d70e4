#include "pictures/ListFileEntries.h"

#include <algorithm>
#include <cstring>

void TListFileEntries::Take(std::string name, std::string value) {
  auto earlier = std::find_if(FEntries.begin(), FEntries.end(),
                              [&](const TListFileEntry& entry) { return FSameName(entry.Name, name); });
  if (value.empty()) {
    if (earlier != FEntries.end()) FEntries.erase(earlier);
    return;
  }
  if (earlier != FEntries.end()) {
    earlier->Value = std::move(value);
    return;
  }
  FEntries.push_back({std::move(name), std::move(value)});
}

std::vector<std::string> NamesOfKeyBuffer(const char* buffer, size_t length) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < length && buffer[pos] != '\0') {
    const void* end = std::memchr(buffer + pos, '\0', length - pos);
    const size_t nameEnd = end ? static_cast<size_t>(static_cast<const char*>(end) - buffer) : length;
    names.emplace_back(buffer + pos, nameEnd - pos);
    pos = nameEnd + 1;
  }
  return names;
}
