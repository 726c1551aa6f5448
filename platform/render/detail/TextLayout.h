#pragma once
// Where the words of styled runs go in a box: wrapped at spaces, shrunk to fit, centred vertically and aligned
// left, centre or right. Pure arithmetic on font measures, so it can be checked without a GL context; GlRenderer
// only draws the result. Private to platform/render.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/GlRenderer.h"

namespace platform::detail {

// A run's font measures, in the units of the box the text is laid out in.
struct LineMetrics {
  float lineSkip = 0.f;  // from one baseline to the next
  float ascent = 0.f;    // from the top of a line to its baseline
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Empty when the run's font cannot be had: nothing is laid out then.
  virtual std::optional<LineMetrics> Metrics(const TextRun& run) = 0;
  // How far the text advances in the run's style.
  virtual float Width(std::string_view text, const TextRun& run) = 0;
};

// A stretch of one run's style on a line, in box units (x right, y down from the box's top-left), already scaled.
struct PlacedText {
  std::string text;
  size_t run = 0;
  float x = 0.f;
  float top = 0.f;    // where the run's font's line box starts
  float width = 0.f;  // advance, scaled
};

struct PlacedLine {
  std::vector<PlacedText> pieces;
  float top = 0.f, height = 0.f, width = 0.f;  // scaled
};

struct TextLayout {
  std::vector<PlacedLine> lines;
  float scale = 1.f;  // how much the text was shrunk to fit the box (1: not at all)
  Vector2 end{0.f};   // where the text ends, mid-line: the caret's place
};

// Lays the runs out in a box of boxSize units. No runs, or a run without a font, gives no lines and an end in the
// box's middle at the alignment's side.
TextLayout LayOutText(const std::vector<TextRun>& runs, const Vector2& boxSize, TextAlign align, FontMetrics& fonts);

}  // namespace platform::detail
