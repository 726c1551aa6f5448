#pragma once
// The screen the UI is laid out on, in pixels. A phone held upright unless the front end or a test says otherwise.

namespace platform {

class Screen {
 public:
  static constexpr int defaultWidth = 1080;
  static constexpr int defaultHeight = 1920;

  static int width();
  static int height();
  // Set by the window front end when the window changes, and by tests. Sizes below 1 become 1.
  static void SetSize(int width, int height);
  // Back to 1080 x 1920.
  static void Reset();
};

}  // namespace platform
