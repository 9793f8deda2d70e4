#include "pictures/CurrentIndexRule.h"

int CurrentIndexAfterDelete(int currentIndex, int deletedIndex, int rowCount) {
  if (rowCount <= 0) return -1;
  if (currentIndex > deletedIndex) --currentIndex;
  if (currentIndex >= rowCount) currentIndex = 0;
  return currentIndex;
}

int CurrentIndexAfterDeletingRows(int currentIndex, const std::vector<int>& deletedRows, int rowCount) {
  // The k-th deleted row (from 0) stands at its first index less k when its turn comes.
  int deletedSoFar = 0;
  for (int row : deletedRows) {
    ++deletedSoFar;
    currentIndex = CurrentIndexAfterDelete(currentIndex, row - (deletedSoFar - 1), rowCount - deletedSoFar);
  }
  return currentIndex;
}
