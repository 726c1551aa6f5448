/*
 * Plays the win screen's sequence. Display resets everything left from the last showing and
 * launches one icon per barrel won, each of which adds one to the counter when it lands. With no
 * barrels the next button appears at once; otherwise BeginMiniGame shrinks the new-spell panel,
 * grows the mini game and later offers the no-thanks button. Both buttons pass through an
 * interstitial to the Home state. Tween callbacks can outlive the screen, so they hold references
 * and test them.
 */
#include "game/screens/MenuWin.h"

#include <string>

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/screens/AdCalls.h"
#include "game/screens/WinMiniGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/fx/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Qorvin {

namespace {
// Icon size in canvas units before its 1.5 scale.
constexpr float kIconSize = 96.f;

void ScaleNow(platform::GameObject* o, float s) {
  if (!o) return;
  // A tween still running on the transform would overwrite the scale set next.
  platform::Tweens::Kill(o->transform());
  o->transform().SetLocalScale(platform::Vector3(s));
}
}  // namespace

void MenuWin::Fields(platform::FieldVisitor& v) {
  v("bNext", bNext);
  v("bNoThanks", bNoThanks);
  v("textABBarrel", textABBarrel);
  v("newSpell", newSpell);
  v("winMiniGame", winMiniGame);
  v("barrelSprite", barrelSprite);
  v("spriteDestination", spriteDestination);
}

// Without a running game or a map this is 0, which Display treats as a win without barrels.
int MenuWin::BarrelsWon() {
  const GameStates* game = GameStates::Current();
  return game && game->map ? game->map->mutantBarrelWon : 0;
}

void MenuWin::Start() {
  platform::Ref<MenuWin> self(this);
  if (bNext) {
    bNext->onClick.AddListener(this, [self] {
      AdCalls::ShowInterstitial([self] {
        if (self) self->OnNextInterstitialDone();
      });
    });
  }
  if (bNoThanks) {
    bNoThanks->onClick.AddListener(this, [self] {
      AdCalls::ShowInterstitial([self] {
        if (self) self->OnNoThanksInterstitialDone();
      });
    });
  }
}

void MenuWin::Display() {
  AMenu::Display();
  if (winMiniGame) winMiniGame->ResetCursor();
  ScaleNow(bNext ? &bNext->gameObject() : nullptr, 0.f);
  ScaleNow(bNoThanks ? &bNoThanks->gameObject() : nullptr, 0.f);
  ScaleNow(winMiniGame ? &winMiniGame->gameObject() : nullptr, 0.f);
  // The new-spell panel starts at full size and the rest at 0, because BeginMiniGame shrinks the
  // one to make room for the other.
  ScaleNow(newSpell.get(), 1.f);
  _currentIntDisplay = 0;
  if (textABBarrel) {
    platform::Tweens::Kill(*textABBarrel);
    textABBarrel->gameObject().transform().SetLocalScale(platform::Vector3(1.f));
    textABBarrel->SetText("+0");
  }
  // Icons from the last showing may still be in flight and would count into the new total. Those
  // that landed have destroyed themselves, hence the test.
  for (const auto& icon : _icons)
    if (icon) platform::Destroy(icon.get());
  _icons.clear();
  // The barrels won fly into the counter; with any won, the multiplier game follows after two seconds.
  const int won = BarrelsWon();
  CreateSprites(won, spriteDestination);
  if (won < 1) {
    ShowNext();
    return;
  }
  // An icon flies for at most 0.3 + 1.0 = 1.3 seconds, so the count is complete before the mini
  // game comes in.
  InvokeCallback(2.f, [this] { BeginMiniGame(); });
}

void MenuWin::Hide() { AMenu::Hide(); }

void MenuWin::ShowNext() {
  if (!bNext) return;
  // OutBack overshoots full size a little before settling on it.
  platform::Tweens::Scale(bNext->gameObject().transform(), 1.f, 0.5f).SetEase(platform::Ease::OutBack);
}

void MenuWin::BeginMiniGame() {
  platform::Ref<MenuWin> self(this);
  // Kept as a function because it runs either at once or when the new-spell panel has finished
  // shrinking.
  auto growGame = [self] {
    if (!self || !self->winMiniGame) return;
    // Set before the growth starts; the game itself begins only when the tween completes, 0.2 +
    // 0.5 = 0.7 seconds later.
    self->winMiniGame->MarkEntering();
    platform::Tweens::Scale(self->winMiniGame->gameObject().transform(), 1.f, 0.5f)
        .SetDelay(0.2f)
        .SetEase(platform::Ease::OutSine)
        .OnComplete([self] {
          if (!self || !self->winMiniGame) return;
          self->winMiniGame->StartMiniGame();
          // The way to decline starts to grow two seconds after the game has begun and is at full
          // size half a second later.
          if (self->bNoThanks)
            platform::Tweens::Scale(self->bNoThanks->gameObject().transform(), 1.f, 0.5f)
                .SetDelay(2.f)
                .SetEase(platform::Ease::OutBack);
        });
  };
  if (!newSpell) {
    growGame();
    return;
  }
  platform::Tweens::Scale(newSpell->transform(), 0.f, 0.5f).SetEase(platform::Ease::InSine).OnComplete(growGame);
}

void MenuWin::CreateSprites(int count, platform::Ref<platform::GameObject> destination) {
  for (int i = 0; i < count; ++i) LaunchIcon(destination);
}

void MenuWin::LaunchIcon(platform::Ref<platform::GameObject> destination) {
  auto& icon = platform::GameObject::Create("BarrelIcon");
  // Drops the references of icons already destroyed, so the list doesn't grow with each launch.
  std::erase_if(_icons, [](const platform::Ref<platform::GameObject>& i) { return !i; });
  _icons.emplace_back(&icon);
  icon.SetLayer(platform::Layers::NameToLayer("UI"));
  icon.transform().SetParent(&transform(), false);
  icon.AddComponent<platform::Canvas>();
  auto* rect = platform::RectTransform::Of(icon);
  if (rect) rect->SetSizeDelta({kIconSize, kIconSize});
  auto* image = icon.AddComponent<platform::Image>();
  if (image) {
    // The icons fly over the buttons and must not catch their taps.
    image->raycastTarget = false;
    if (barrelSprite) image->SetSprite(barrelSprite->sprite);
  }
  // Out from somewhere round the middle to a spot nearby, then on into the counter, which counts it and pops.
  icon.transform().SetLocalScale(platform::Vector3(1.5f));
  // A random point within 300 units of the middle, so icons launched in the same frame don't lie
  // on top of each other.
  const platform::Vector2 from = platform::Random::insideUnitCircle() * 300.f;
  icon.transform().SetLocalPosition({from.x, from.y, 0.f});
  const platform::Vector2 spread = platform::Random::insideUnitCircle() * 300.f;
  const platform::Vector3 to = platform::Vector3(spread.x, spread.y, 0.f) + transform().localPosition();

  platform::Ref<MenuWin> self(this);
  platform::Ref<platform::GameObject> iconRef(&icon);
  platform::Tweens::LocalMove(icon.transform(), to, 0.3f)
      .SetEase(platform::Ease::OutCubic)
      .OnComplete([self, iconRef, destination] {
        if (!iconRef) return;
        // With no counter to fly to, the icon ends here and is not counted.
        if (!destination) {
          platform::Destroy(iconRef.get());
          return;
        }
        // This leg uses world positions, since the counter need not share the icon's parent. The
        // random duration of 0.5 to 1 second staggers the landings.
        platform::Tweens::Move(iconRef->transform(), destination->transform().position(),
                               platform::Random::Range(0.5f, 1.f))
            .SetEase(platform::Ease::InCubic)
            .OnComplete([self, iconRef, destination] {
              // Counted on landing, even if the counter object vanished during the flight.
              if (self) self->IncrementText();
              if (destination) {
                platform::Transform& d = destination->transform();
                // Finishes a pop still running, which returns the counter to its resting size.
                // Otherwise icons landing close together would each start from an enlarged scale
                // and the counter would keep growing.
                platform::Tweens::Complete(d);
                platform::Tweens::Scale(d, 1.2f, 0.1f)
                    .SetEase(platform::Ease::OutSine)
                    .SetLoops(2, platform::LoopType::Yoyo);
              }
              if (iconRef) platform::Destroy(iconRef.get());
            });
      });
}

void MenuWin::IncrementText() {
  // Counts even without a text, so the number doesn't depend on whether one is assigned.
  ++_currentIntDisplay;
  if (!textABBarrel) return;
  // The previous shrink is finished first, so two tweens never pull at the same scale. The text
  // then jumps to 1.3 and eases back to 1.
  platform::Tweens::Complete(*textABBarrel);
  textABBarrel->gameObject().transform().SetLocalScale(platform::Vector3(1.3f));
  platform::Tweens::Scale(*textABBarrel, 1.f, 0.2f).SetEase(platform::Ease::OutSine);
  textABBarrel->SetText("+" + std::to_string(_currentIntDisplay));
}

void MenuWin::OnNextInterstitialDone() {
  if (GameStates* game = GameStates::Current()) game->SetState(GameStates::States::Home);
}

void MenuWin::OnNoThanksInterstitialDone() {
  if (GameStates* game = GameStates::Current()) game->SetState(GameStates::States::Home);
}

}  // namespace Qorvin
