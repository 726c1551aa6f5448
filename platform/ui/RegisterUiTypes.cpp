/*
 * Registers the UI component classes and the two PNG-backed resource kinds under their string
 * names. Loading a sprite goes through the texture kind: the Sprite loader asks Resources for a
 * Texture2D at the same path and wraps it, so both kinds must be registered before the first
 * sprite is loaded. Both claim .png, so the extension alone does not tell them apart.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonAction.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/detail/PngCodec.h"

namespace platform {

void RegisterUiTypes() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<RichText>("RichText");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<ButtonAction>("ButtonAction");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<Joystick>("Joystick");
  ComponentRegistry::Register<PanGesture>("PanGesture");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");

  // Only the header is read here: the pixels wait until someone reads them (or the window front end draws them).
  Resources::RegisterKind<Texture2D>("Texture2D", {".png"},
                                     [](const std::string& file, const std::string&) -> std::shared_ptr<Resource> {
                                       int w = 0, h = 0;
                                       // Fills in w and h; when it fails, the load gives null
                                       // instead of a texture of unknown size.
                                       if (!detail::ReadPngSize(file, w, h)) return nullptr;
                                       return Texture2D::FromFile(file, w, h);
                                     });
  Resources::RegisterKind<Sprite>(
      "Sprite", {".png"}, [](const std::string&, const std::string& path) -> std::shared_ptr<Resource> {
        // Uses the resource path, not the file name, because this is a second lookup through
        // Resources. A failed texture load makes the sprite null too.
        auto texture = Resources::Load<Texture2D>(path);
        if (!texture) return nullptr;
        // A 64 x 32 file gives (0, 0, 64, 32), and no pixels are decoded to learn that.
        const Rect whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        return Sprite::Create(texture, whole, {0.5f, 0.5f});
      });
}

}  // namespace platform
