#pragma once
// Deleting many elements of a list at once: one pass over the list instead of one erase (and
// one move of the rest) per element.

#include <cstddef>
#include <utility>
#include <vector>

// Removes the elements at `indices` (ascending, each once, all inside `items`) and keeps the
// order of the rest. `kept(element, newIndex)` is called for each element that stays, at its
// new place.
template <typename T, typename Kept>
void EraseAtSortedIndices(std::vector<T>& items, const std::vector<int>& indices, Kept&& kept) {
  size_t next = 0;
  auto deleted = indices.begin();
  for (size_t i = 0; i < items.size(); ++i) {
    if (deleted != indices.end() && *deleted == static_cast<int>(i)) {
      ++deleted;
      continue;
    }
    if (next != i) items[next] = std::move(items[i]);
    kept(items[next], next);
    ++next;
  }
  items.resize(next);
}

template <typename T>
void EraseAtSortedIndices(std::vector<T>& items, const std::vector<int>& indices) {
  EraseAtSortedIndices(items, indices, [](const T&, size_t) {});
}
