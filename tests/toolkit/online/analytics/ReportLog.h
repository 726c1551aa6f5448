/*
 * Picks the request log's POST lines out of the captured Info lines and splits each into URL, raw
 * body and parsed JSON, in log order.
 */
#pragma once
// The session reports a run posted, read back from the request log ("[Tessarel - Request][POST] url = body").

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Qorvin::Tessarel::test {

struct PostedReport {
  std::string url;
  std::string body;
  nlohmann::ordered_json json;
};

inline std::vector<PostedReport> PostedReports(const platform::LogCapture& log) {
  static const std::string kPrefix = "[Tessarel - Request][POST] ";
  std::vector<PostedReport> reports;
  for (const std::string& line : log.texts(platform::LogLevel::Info)) {
    if (line.rfind(kPrefix, 0) != 0) continue;
    // The first " = " after the prefix ends the URL, so a later one stays in the body.
    const size_t split = line.find(" = ", kPrefix.size());
    if (split == std::string::npos) continue;
    PostedReport report;
    report.url = line.substr(kPrefix.size(), split - kPrefix.size());
    report.body = line.substr(split + 3);
    // A body that isn't JSON gives a discarded value, not an exception.
    report.json = nlohmann::ordered_json::parse(report.body, nullptr, false);
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace Qorvin::Tessarel::test
