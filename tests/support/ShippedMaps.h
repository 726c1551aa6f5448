#pragma once
// The shipped maps by number (resources/Maps/Map<N>.template.json), sorted: the tests and the benchmarks that
// visit every floor list them here, so a new map is found without an edit.

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace platform::test {

// A missing folder gives no maps rather than a throw: callers run while tests are being listed.
inline std::vector<int> ShippedMapNumbers(const std::string& resourcesDir) {
  std::vector<int> numbers;
  const std::regex name(R"(Map(0|[1-9][0-9]*)\.template\.json)");
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(resourcesDir) / "Maps", ec)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) numbers.push_back(std::stoi(m[1]));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace platform::test
