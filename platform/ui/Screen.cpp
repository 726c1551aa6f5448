/*
 * Holds the one process-wide screen size in two atomics, so either value can be read while another
 * thread sets it.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
std::atomic<int> gWidth{Screen::defaultWidth};
std::atomic<int> gHeight{Screen::defaultHeight};
}  // namespace

int Screen::width() { return gWidth.load(); }
int Screen::height() { return gHeight.load(); }

void Screen::SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

void Screen::Reset() { SetSize(defaultWidth, defaultHeight); }

}  // namespace platform
