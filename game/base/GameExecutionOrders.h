#pragma once
// Creation order of the game's single components (lower runs first in Awake, Start and updates). The toolkit
// hub and its managers run far earlier. Game comes first because the others reach GAME in their Awake; Player
// and Cam before the components that use PLAYER or CAM at creation.

namespace Qorvin {

struct GameExecutionOrders {
  static constexpr int Game = -500;
  static constexpr int DataManager = -490;
  static constexpr int ResourcesManager = -480;
  static constexpr int CurrencyManager = -470;
  static constexpr int Player = -460;
  static constexpr int Cam = -450;
  static constexpr int PlayerMovement = -440;
  static constexpr int SpellsManager = -430;
  static constexpr int UnlockManager = -420;
  static constexpr int WorldCamFront = -400;
};

}  // namespace Qorvin
