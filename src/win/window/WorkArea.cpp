#include "win/window/WorkArea.h"

namespace {

// The start on one axis of a work area from `start` to `end` for a window of `length`.
LONG CentredStart(LONG start, LONG end, LONG length) {
  const LONG room = end - start;
  return length <= room ? start + (room - length) / 2 : start;
}

}  // namespace

POINT CentredInWorkArea(HWND window, SIZE size) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  RECT work{};
  if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
    work = monitor.rcWork;
  else
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return POINT{CentredStart(work.left, work.right, size.cx), CentredStart(work.top, work.bottom, size.cy)};
}

void CentreInWorkArea(HWND window) {
  RECT placed{};
  GetWindowRect(window, &placed);
  const POINT corner = CentredInWorkArea(window, SIZE{placed.right - placed.left, placed.bottom - placed.top});
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
