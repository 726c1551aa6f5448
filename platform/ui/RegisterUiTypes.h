#pragma once

namespace platform {

// Registers the UI component types ("Canvas", "RectTransform", "CanvasScaler", "Image", "Text", "RichText",
// "Button", "Toggle", "Slider", "Dropdown", "InputField", "Joystick", "PanGesture") and the resource kinds
// "Sprite" and "Texture2D" (*.png). Call before loading anything; calling again is harmless.
void RegisterUiTypes();

}  // namespace platform
