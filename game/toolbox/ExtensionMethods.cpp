#include "game/toolbox/ExtensionMethods.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "game/toolbox/QVTransformExtensions.h"
#include "game/toolbox/TextCase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/NumberFormat.h"

float ExtensionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
  if (value < from1)
    value = from1;
  else if (value > to1)
    value = to1;
  return (to2 - from2) * ((value - from1) / (to1 - from1)) + from2;
}

namespace {

// "", k, M, B, T, then aa..az and ba..bz: 57 entries.
const std::array<std::string, 57>& Suffixes() {
  static const std::array<std::string, 57> list = [] {
    std::array<std::string, 57> s{"", "k", "M", "B", "T"};
    size_t i = 5;
    for (char first : {'a', 'b'})
      for (char second = 'a'; second <= 'z'; ++second) s[i++] = std::string{first, second};
    return s;
  }();
  return list;
}

}  // namespace

std::string ExtensionMethods::ConvertFloat(double Score) {
  const auto& suffixes = Suffixes();
  // From 900 on the next unit reads better (950 shows 0.9k); each step keeps one decimal, cut rather than rounded.
  size_t step = 0;
  while (Score >= 900.0 && step + 1 < suffixes.size()) {
    Score = std::floor(Score / 100.0) / 10.0;
    ++step;
  }
  // Through the number formatter, so a half rounds away from zero (0.25 gives 0.3) and a whole value too big for
  // plain digits is written shortest (1E+20).
  const std::string digits = Score != std::floor(Score) ? platform::NumberFormat::ToString(Score, "F1")
                                                        : platform::NumberFormat::ToString(Score);
  return digits + suffixes[step];
}

namespace {

// Each generator draws its seed from the platform's source, which a run may have seeded.
std::mt19937 NewGenerator() {
  const auto high = static_cast<uint32_t>(platform::Random::Range(0, INT32_MAX));
  const auto low = static_cast<uint32_t>(platform::Random::Range(0, INT32_MAX));
  return std::mt19937((high << 1) ^ low);
}

}  // namespace

std::mt19937& ExtensionMethods::rng() {
  static std::mt19937 generator = NewGenerator();
  return generator;
}

std::mt19937& ExtensionMethods::_R() {
  static std::mt19937 generator = NewGenerator();
  return generator;
}

platform::Vector3 ExtensionMethods::SetX(platform::Vector3 v, float value) {
  v.x = value;
  return v;
}

platform::Vector3 ExtensionMethods::SetY(platform::Vector3 v, float value) {
  v.y = value;
  return v;
}

platform::Vector3 ExtensionMethods::SetZ(platform::Vector3 v, float value) {
  v.z = value;
  return v;
}

platform::Vector3 ExtensionMethods::Round(const platform::Vector3& vector3, int decimalPlaces) {
  const float multiplier = std::pow(10.f, static_cast<float>(decimalPlaces));
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  const auto round = [multiplier](float c) { return std::nearbyint(c * multiplier) / multiplier; };
  return {round(vector3.x), round(vector3.y), round(vector3.z)};
}

namespace {

// Every occurrence of what, left to right, without looking again at what was put in.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    out += with;
    from = at + what.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Levenshtein distance: inserting, deleting and substituting each cost 1.
int EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<int> previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int substitute = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::string ExtensionMethods::SetWordNormal(std::string_view text) {
  std::string lower = TextCase::Lower(text);
  lower = ReplaceAll(std::move(lower), "the", "");
  lower = ReplaceAll(std::move(lower), "-", "");
  lower = ReplaceAll(std::move(lower), "&", "");
  lower = ReplaceAll(std::move(lower), "\"", " ");
  return ReplaceAll(std::move(lower), " ", "");
}

int ExtensionMethods::PourcentageWordSame(std::string_view txt1, std::string_view txt2) {
  const std::string first = SetWordNormal(txt1);
  const std::string second = SetWordNormal(txt2);
  platform::Log::Error("text 1 : " + first + " // text 2 : " + second);
  if (first.empty() || second.empty()) return 0;
  // Letters, not bytes: an accented letter counts once in the distance and in the length.
  const std::u32string a = TextCase::CodePoints(first);
  const std::u32string b = TextCase::CodePoints(second);
  return 100 - 100 * EditDistance(a, b) / static_cast<int>(b.size());
}

int ExtensionMethods::CheckWordPerWords(std::string_view txt2, std::string_view wordToCut, int pourcentAccepted) {
  int score = PourcentageWordSame(wordToCut, txt2);
  platform::Log::Error("Same : " + std::to_string(score));
  if (score >= pourcentAccepted) return score;
  // Cut as a split on ' ' and ',' would: empty pieces between two separators count too.
  size_t from = 0;
  for (;;) {
    const size_t at = wordToCut.find_first_of(" ,", from);
    score = PourcentageWordSame(wordToCut.substr(from, at == std::string_view::npos ? at : at - from), txt2);
    if (score >= pourcentAccepted || at == std::string_view::npos) return score;
    from = at + 1;
  }
}

platform::Transform& ExtensionMethods::ResetLocalTransform(platform::Transform& that) {
  return Qorvin::QVTransformExtensions::ResetLocalTransform(that);
}

platform::Transform& ExtensionMethods::ResetWorldTransform(platform::Transform& that) {
  return Qorvin::QVTransformExtensions::ResetWorldTransform(that);
}

platform::Vector3 ExtensionMethods::Random(const platform::Vector3& /*that*/) {
  const float x = platform::Random::value();
  const float y = platform::Random::value();
  return {x, y, platform::Random::value()};
}
