#pragma once
// What scripted lines do to the scene: find objects by the end of their hierarchy path, tap the top-most
// matching control, steer the joystick towards a target, and dump an object to the trace.

#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

namespace qorvin_app {

// Points the runner's input bridge at the scene: taps, the joystick, walks and dumps.
void ConnectScriptedInput();

// Objects whose hierarchy path ends with the '/'-separated names of path ("bPlay", "MenuSelectPower/bPlay"),
// in depth-first scene order; inactive ones only when asked.
std::vector<platform::GameObject*> FindByPathEnding(std::string_view path, bool includeInactive);

// What a tap names to press the close button of the full-screen ad on the screen.
inline constexpr std::string_view kAdCloseControl = "AdClose";

// Taps the centre of the top-most active, interactable control matching path (the higher canvas, then the one
// drawn last) that a finger could press there: the top-most touchable graphic under its centre is the control or
// inside it, and no ad covers it. Returns why nothing was pressed (no such control; covered, naming the cover;
// off screen), empty when pressed. kAdCloseControl closes the full-screen ad showing.
std::string TapControl(std::string_view path);
// TapControl, with why nothing was pressed logged as a warning; true when pressed.
bool TapPathEnding(std::string_view path);

// Focuses the top-most active, interactable input field matching path and types text into it, as a keyboard
// would (its change listeners hear of it); with replace, backspaces erase the field's text first. False when
// none matches.
bool TypeInto(std::string_view path, std::string_view text, bool replace = false);

// The joystick deflection that moves along the world direction (on the ground plane) when movement maps the
// joystick (x, y) to camera-right * x + camera-forward * y, both flattened. Unit length, or zero.
platform::Vector2 JoystickTowards(const platform::Vector3& direction, const platform::Quaternion& cameraRotation);

// The player a walk steers: the object with the game's Player component, whatever tag a power gives it for
// the while (or, in scenes without the game, the object tagged "Player"); null when there is none.
platform::GameObject* FindPlayer();

// One frame of a walk (first: its first frame): holds the joystick towards the target, or says it is there (or
// cannot walk, logged). A player the game hides during the walk (into the exit's lift) ends it quietly.
WalkStep SteerWalk(const ScriptAction& walk, bool first = true);

// Puts the pointer on the screen point of the first active matching object, seen through the main camera.
// Returns why it did not (no such object or no camera; the object behind the camera, where no finger can
// point), empty when aimed.
std::string AimAtNamed(std::string_view path);

// Writes the first matching object (active ones first) to the trace; false, logged, when none matches.
bool DumpNamed(std::string_view path);

}  // namespace qorvin_app
