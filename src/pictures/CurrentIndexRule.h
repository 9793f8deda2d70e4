#pragma once
// How the current index follows the rows deleted from the picture list.

#include <vector>

// The current index after row `deletedIndex` was deleted, leaving `rowCount` rows.
int CurrentIndexAfterDelete(int currentIndex, int deletedIndex, int rowCount);
// The current index after the rows at `deletedRows` (their indices before any of them went,
// ascending, each once) were deleted from `rowCount` rows: the rule above for each row in turn,
// from the first, at the index the row has when its turn comes.
int CurrentIndexAfterDeletingRows(int currentIndex, const std::vector<int>& deletedRows, int rowCount);
