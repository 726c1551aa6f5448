/*
 * Walks a canvas's object tree and turns its active graphics into quads and text runs for
 * GlRenderer. The screen and world entry points differ in the UiSpace they hand to DrawTree, which
 * places the corners and says how large a canvas unit shows; DrawGraphic then splits images from
 * texts. CollectOpaqueQuads uses the same walk, so it meets the graphics that drawing meets. The
 * time given to DrawScreenCanvas stays in Impl and also drives the caret in world canvases drawn
 * afterwards.
 */
#include "platform/render/CanvasDrawer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/DropdownList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/detail/Pictures.h"
#include "platform/render/detail/ScreenSpace.h"
#include "platform/render/detail/TextRuns.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Where a canvas draws: screen pixels (UI y up turned into the renderer's y down) or the world.
struct UiSpace {
  bool world = false;
  int height = 0;
  float pixelsPerUnit = 1.f;  // world canvases: screen pixels per canvas unit

  // On a screen 1080 pixels tall, y 1000 becomes 80; the depth is dropped. World points pass
  // unchanged.
  Vector3 Map(const Vector3& p) const { return world ? p : Vector3(p.x, static_cast<float>(height) - p.y, 0.f); }
};

Quad QuadOf(const RectTransform& rt, const UiSpace& s) {
  // The corners keep their order, which At and the renderer read as bottom-left, top-left,
  // top-right, bottom-right.
  const auto c = rt.GetWorldCorners();
  return Quad{{s.Map(c[0]), s.Map(c[1]), s.Map(c[2]), s.Map(c[3])}, s.world};
}

// A point given in box units (x right, y down from the top-left corner) on the quad.
Vector3 At(const Quad& q, const Vector2& box, float x, float y) {
  const auto& c = q.corners;
  // Goes from the top-left corner along the top and left edges, so it also holds for turned quads.
  // In a 200 x 100 box, (50, 25) lies a quarter of the way along both. A side of zero counts as no
  // distance instead of dividing by it.
  return c[1] + (c[2] - c[1]) * (box.x > 0.f ? x / box.x : 0.f) + (c[0] - c[1]) * (box.y > 0.f ? y / box.y : 0.f);
}

Quad SubQuad(const Quad& q, const Vector2& box, float x, float y, float w, float h) {
  return Quad{{At(q, box, x, y + h), At(q, box, x, y), At(q, box, x + w, y), At(q, box, x + w, y + h)}, q.world};
}

TextAlign AlignOf(TextBase::Alignment a) {
  switch (a) {
    case TextBase::Alignment::Left:
      return TextAlign::Left;
    case TextBase::Alignment::Right:
      return TextAlign::Right;
    case TextBase::Alignment::Center:
      break;
  }
  return TextAlign::Center;
}

ImageFill FillOf(const Image& image) {
  ImageFill f;
  // Fill settings left on an image of another type have no effect; CollectOpaqueQuads relies on
  // this to recognize uncut images.
  if (image.type != Image::Type::Filled) return f;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      f.mode = FillMode::Horizontal;
      break;
    case Image::FillMethod::Vertical:
      f.mode = FillMode::Vertical;
      break;
    case Image::FillMethod::Radial90:
      f.mode = FillMode::Radial90;
      break;
    case Image::FillMethod::Radial180:
      f.mode = FillMode::Radial180;
      break;
    case Image::FillMethod::Radial360:
      f.mode = FillMode::Radial360;
      break;
  }
  f.amount = image.fillAmount();
  f.origin = image.fillOrigin;
  f.clockwise = image.fillClockwise;
  return f;
}

}  // namespace

struct CanvasDrawer::Impl {
  GlRenderer& renderer;
  double realTime = 0;

  // Every graphic the canvas shows, in drawing order.
  template <class Visit>
  static void ForEachGraphic(GameObject& o, bool canvasRoot, const Visit& visit) {
    // An inactive object ends the walk for its whole subtree, and so does a disabled nested
    // canvas. The root canvas's own enabled flag is not looked at here, so that is the caller's
    // decision.
    if (!o.activeInHierarchy()) return;
    if (!canvasRoot)
      if (const auto* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // An object's own graphics come before its children's, so children are painted over their
    // parent.
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g);
    for (const auto& child : o.children()) ForEachGraphic(*child, false, visit);
  }

  void DrawTree(GameObject& o, const UiSpace& s, bool canvasRoot) {
    ForEachGraphic(o, canvasRoot, [&](Graphic& g) { DrawGraphic(g, s); });
  }

  void DrawGraphic(Graphic& g, const UiSpace& s) {
    const RectTransform* rt = g.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect local = rt->rect();
    // Also keeps the division by local.width below from meeting zero.
    if (local.width <= 0.f || local.height <= 0.f) return;
    const Quad q = QuadOf(*rt, s);
    if (auto* image = dynamic_cast<Image*>(&g)) {
      DrawImage(*image, q, local.size());
    } else if (auto* text = dynamic_cast<TextBase*>(&g)) {
      float ppu = s.pixelsPerUnit;
      // The top edge's length on the screen over the rect's own width takes in all scaling above
      // the text: 300 pixels for 150 units gives 2.
      if (!s.world) ppu = glm::length(q.corners[2] - q.corners[1]) / local.width;
      DrawText(*text, q, local.size(), ppu);
    }
  }

  void DrawImage(const Image& image, Quad q, const Vector2& box) {
    const Color color = image.effectiveColor();
    if (color.a <= 0.f) return;
    const ImageFill fill = FillOf(image);
    Picture picture;
    // A sprite whose picture cannot be had falls through to the plain quad at the end, so the
    // image still shows as a block of its colour.
    if (image.sprite() && detail::PictureOf(*image.sprite(), picture)) {
      const Vector2 size = image.sprite()->rect().size();
      if (image.preserveAspect && size.x > 0.f && size.y > 0.f) {
        // The largest box of the sprite's shape inside the rect, centred.
        const float aspect = size.x / size.y;
        float w = box.x, h = box.y;
        // A square sprite in a 200 x 100 box: 2 is above the aspect of 1, so w becomes 100 and the
        // picture starts 50 units in.
        if (w / h > aspect)
          w = h * aspect;
        else
          h = w / aspect;
        q = SubQuad(q, box, (box.x - w) * 0.5f, (box.y - h) * 0.5f, w, h);
      }
      if (renderer.DrawPicture(q, picture, color, fill)) return;
    }
    renderer.DrawQuad(q, color, fill);
  }

  void DrawText(const TextBase& text, const Quad& q, const Vector2& box, float ppu) {
    const InputField* field = UiSystem::Get().focused.get();
    // The caret belongs only to the text component of the focused field; other texts on the canvas
    // go without.
    const bool caret = field && field->isFocused() && field->textComponent.get() == &text;
    auto runs = detail::RunsOf(text);
    if (runs.empty() && !caret) return;
    // An empty field gets an empty run, which carries the font size and style but draws no glyphs.
    if (runs.empty()) runs.push_back(TextRun{"", text.effectiveColor(), text.fontSize, false});
    const Vector2 end = renderer.DrawTextRuns(q, box, runs, AlignOf(text.alignment), ppu);
    // Shown in the first half of each second.
    if (!caret || std::fmod(realTime, 1.0) >= 0.5) return;  // blinks
    // At least two screen pixels wide: font size 20 at scale 1 gives max(2, 1.2) = 2 units, and a
    // height of 22. The caret is centred on end.y.
    const float h = text.fontSize * 1.1f, w = std::max(2.f / std::max(ppu, 1e-3f), text.fontSize * 0.06f);
    renderer.DrawQuad(SubQuad(q, box, end.x + w, end.y - h * 0.5f, w, h), text.effectiveColor());
  }
};

CanvasDrawer::CanvasDrawer(GlRenderer& renderer) : _impl(std::make_unique<Impl>(Impl{renderer})) {}
CanvasDrawer::~CanvasDrawer() = default;

void CanvasDrawer::DrawScreenCanvas(Canvas& canvas, int screenHeight, double realTime) {
  _impl->realTime = realTime;
  _impl->DrawTree(canvas.gameObject(), UiSpace{false, screenHeight, 1.f}, true);
}

// Leaves out more than it must: an image with a sprite is skipped even if DrawImage would fall
// back to plain colour. A quad missing from the list hides nothing by mistake, while one too many
// would.
void CanvasDrawer::CollectOpaqueQuads(Canvas& canvas, int screenHeight, std::vector<Quad>& out) const {
  const UiSpace s{false, screenHeight, 1.f};
  Impl::ForEachGraphic(canvas.gameObject(), true, [&](Graphic& g) {
    // Plain colour over the whole rect, as DrawImage fills it: no picture, no fill cutting it, no see-through.
    const auto* image = dynamic_cast<Image*>(&g);
    if (!image || image->sprite() || FillOf(*image).mode != FillMode::None || image->effectiveColor().a < 1.f) return;
    const RectTransform* rt = g.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect local = rt->rect();
    if (local.width > 0.f && local.height > 0.f) out.push_back(QuadOf(*rt, s));
  });
}

void CanvasDrawer::DrawWorldCanvas(Canvas& canvas, float pixelsPerUnit) {
  // The height is 0 because Map does not use it for world canvases.
  _impl->DrawTree(canvas.gameObject(), UiSpace{true, 0, pixelsPerUnit}, true);
}

void CanvasDrawer::DrawDropdownLists(int screenHeight) {
  const Color row{0.97f, 0.97f, 0.97f, 1.f}, chosen{0.78f, 0.87f, 1.f, 1.f}, line{0.75f, 0.75f, 0.75f, 1.f};
  const Color ink{0.12f, 0.12f, 0.12f, 1.f};
  for (Dropdown* d : DropdownList::Open()) {
    const auto rows = DropdownList::Rows(*d);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Rect& r = rows[i];
      const Quad q = detail::QuadOfRect(r, screenHeight);
      // A value that matches no row leaves all of them in the plain colour.
      _impl->renderer.DrawQuad(q, static_cast<int>(i) == d->value() ? chosen : row);
      // SubQuad measures y downwards, so this one-pixel line sits at the row's bottom.
      _impl->renderer.DrawQuad(SubQuad(q, r.size(), 0.f, r.height - 1.f, r.width, 1.f), line);
      // A row 40 pixels tall gets 10 pixels of padding on both sides and text of 16.8 pixels.
      const float pad = r.height * 0.25f;
      const TextRun label{d->options[i].text, ink, r.height * 0.42f, false};
      _impl->renderer.DrawTextRuns(SubQuad(q, r.size(), pad, 0.f, r.width - 2.f * pad, r.height),
                                   {r.width - 2.f * pad, r.height}, {label}, TextAlign::Left, 1.f);
    }
  }
}

}  // namespace platform
