#pragma once
// Small helpers on sequences and numbers used across the game.

#include <string>

class ExtensionMethods {
 public:
  ExtensionMethods() = delete;

  // Calls action on each element in order and returns source, so calls chain. An exception from action leaves
  // the rest unvisited and reaches the caller.
  template <class Sequence, class Action>
  static Sequence& ForEach(Sequence& source, Action&& action) {
    for (auto& element : source) action(element);
    return source;
  }

  // value clamped to [from1, to1] (the lower bound tested first), then mapped linearly onto [from2, to2].
  // from1 == to1 gives NaN.
  static float Remap(float value, float from1, float to1, float from2, float to2);

  // Short text of a score: 950 -> "0.9k", 1000000 -> "1M", 899 -> "899"; suffixes k, M, B, T, aa..az, ba..bz.
  static std::string ConvertFloat(double Score);
};
