#pragma once
// An unsorted list of strings, addressed by index (the VCL string list as this program uses it).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/SortedErase.h"

class TStringList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int index) const { return FItems.at(static_cast<size_t>(index)); }
  const std::string& operator[](int index) const { return Strings(index); }
  int Add(std::string text) {
    FItems.push_back(std::move(text));
    return Count() - 1;
  }
  void Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
    FItems.erase(FItems.begin() + index);
  }
  // Deletes the strings at these indices (ascending, each once) in one pass.
  void DeleteMany(const std::vector<int>& indices) {
    for (int index : indices)
      if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
    EraseAtSortedIndices(FItems, indices);
  }
  void Clear() { FItems.clear(); }
  const std::vector<std::string>& Items() const { return FItems; }

private:
  std::vector<std::string> FItems;
};
