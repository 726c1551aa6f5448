#pragma once
// Engine-internal: the one reader of resources/ProjectSettings.json for the platform modules that take settings
// from it. For platform sources only, as it names the JSON library's type.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform::detail {

// The checked contents of the file: an empty object when there is none, or when it is refused (not a JSON object,
// or a "fixedDeltaTime" that is not a number of seconds from 0.001 to 1), with one error naming the file. The
// same contents are checked, and any error logged, once until the next Boot. file receives the file's path
// (empty when there is none).
nlohmann::json ProjectSettingsJson(std::string* file = nullptr);
// Makes the next read check the file again (Boot).
void ForgetProjectSettings();

}  // namespace platform::detail
