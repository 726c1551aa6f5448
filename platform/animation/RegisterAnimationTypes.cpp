/*
 * Makes the animator component known by name and ties the .controller.json suffix to a loader,
 * which reads the whole file into memory and passes it to AnimatorController::Parse.
 */
#include "platform/animation/RegisterAnimationTypes.h"

#include <fstream>
#include <sstream>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace platform {

void RegisterAnimationTypes() {
  ComponentRegistry::Register<Animator>("Animator");
  Resources::RegisterKind<AnimatorController>(
      "animator controller", {".controller.json"},
      [](const std::string& file, const std::string&) -> std::shared_ptr<Resource> {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
          Log::Error("Animator controller '" + file + "' could not be read");
          return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // The file path doubles as the source name in parse errors. An empty file gives empty
        // text, which Parse refuses as invalid JSON, so the result is null.
        return AnimatorController::Parse(text.str(), file);
      });
}

}  // namespace platform
