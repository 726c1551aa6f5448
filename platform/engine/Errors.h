#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"

namespace platform {

// Raised for a value outside the range a function accepts; carries the parameter's name.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeError(std::string paramName, const std::string& message = "")
      : std::out_of_range(message.empty() ? "Specified argument was out of the range of valid values. (Parameter '" +
                                                paramName + "')"
                                          : message),
        _paramName(std::move(paramName)) {}
  const std::string& paramName() const { return _paramName; }

 private:
  std::string _paramName;
};

// Runs one step of game code: an error it throws is logged and the caller goes on, as the game expects of its
// steps and listeners.
template <class F>
void Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

}  // namespace platform
