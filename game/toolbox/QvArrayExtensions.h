#pragma once
// Copies and shuffles of arrays.

#include <random>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

class QvArrayExtensions {
 public:
  QvArrayExtensions() = delete;

  // A shuffled copy of that.
  template <class T>
  static std::vector<T> Random(const std::vector<T>& that) {
    std::vector<T> copy = that;
    return RandomSelf(copy);
  }

  // Fisher-Yates shuffle in place, each call with a generator of its own (seeded from the platform's source, so
  // a seeded run repeats); returns that.
  template <class T>
  static std::vector<T>& RandomSelf(std::vector<T>& that) {
    std::mt19937 generator(static_cast<uint32_t>(platform::Random::Range(0, INT32_MAX)));
    for (size_t n = that.size(); n > 1; --n) {
      std::uniform_int_distribution<size_t> below(0, n - 1);
      std::swap(that[below(generator)], that[n - 1]);
    }
    return that;
  }

  // A copy without the element at index; an index outside the array gives an unchanged copy.
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& that, int index) {
    std::vector<T> copy = that;
    if (index >= 0 && static_cast<size_t>(index) < copy.size()) copy.erase(copy.begin() + index);
    return copy;
  }

  // The components of that that are switched on (missing ones left out).
  template <class T>
  static std::vector<T*> RemoveDisable(const std::vector<T*>& that) {
    std::vector<T*> on;
    for (T* c : that)
      if (c && c->enabled()) on.push_back(c);
    return on;
  }
};
