#pragma once
// Small helpers on sequences, numbers, vectors, texts and scene objects used across the game.

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/toolbox/QVEnumExtensions.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class ExtensionMethods {
 public:
  ExtensionMethods() = delete;

  // The generators behind Shuffle (rng) and RandomEnumValue (_R), made on first use from the platform's random
  // source, so a seeded run shuffles the same way.
  static std::mt19937& rng();
  static std::mt19937& _R();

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

  // Copies of v with one component replaced.
  static platform::Vector3 SetX(platform::Vector3 v, float value);
  static platform::Vector3 SetY(platform::Vector3 v, float value);
  static platform::Vector3 SetZ(platform::Vector3 v, float value);
  // Each component rounded to decimalPlaces, halves to the even neighbour.
  static platform::Vector3 Round(const platform::Vector3& vector3, int decimalPlaces = 2);

  // Similarity of two texts in percent after SetWordNormal: 100 minus the edit distance over the second's length
  // (can fall below 0); 0 when either is empty.
  static int PourcentageWordSame(std::string_view txt1, std::string_view txt2);
  // Lower case without "the", "-", "&", quotes and spaces: "The Cat" -> "cat".
  static std::string SetWordNormal(std::string_view text);
  // txt2 scored against the whole of wordToCut, else against each of its pieces (cut at spaces and commas): the
  // first score reaching pourcentAccepted, or the last piece's.
  static int CheckWordPerWords(std::string_view txt2, std::string_view wordToCut, int pourcentAccepted);

  // Local (or world) position zero, rotation none, local scale one; returns that.
  static platform::Transform& ResetLocalTransform(platform::Transform& that);
  static platform::Transform& ResetWorldTransform(platform::Transform& that);

  // Three independent uniform numbers in [0, 1]; the argument only picks the overload.
  static platform::Vector3 Random(const platform::Vector3& that);

  // In-place Fisher-Yates shuffle with rng.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1; --n) {
      std::uniform_int_distribution<size_t> below(0, n - 1);
      std::swap(list[below(rng())], list[n - 1]);
    }
  }

  // One value of the enumeration, drawn uniformly with _R (the enum declares its names, see Fields.h); an
  // enumeration that declares none gives its zero value rather than an index past the end.
  template <class E>
  static E RandomEnumValue() {
    const auto values = Qorvin::QVEnumExtensions::GetAllItems<E>();
    if (values.empty()) return E{};
    std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
    return values[pick(_R())];
  }

  // Every T on the active objects below that, those on that itself left out.
  template <class T>
  static std::vector<T*> GetComponentsInChildrenOnly(const platform::GameObject& that) {
    return QvObjectExtensions::GetComponentsInChildrenWithoutParent<T>(that);
  }
};
