/*
 * Checks how pictures are loaded, read back, encoded and shown by images, and how colour strings
 * and rich text tags are parsed. A texture loaded from a file cannot be read directly, so its
 * pixels travel through a temporary render target into a texture made in code. Row 0 is the bottom
 * row wherever pixels are addressed. Failure paths are checked along with the successes, through
 * the log or by confirming that the earlier value survived.
 */
#include "platform/engine/Resources.h"
#include "platform/ui/ColorUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/RenderTexture.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

using TextureTest = UiTest;

// Check.png is 4 x 2: top row red, green, blue, white; bottom row black, clear, (128, 64, 32), yellow.
TEST_F(TextureTest, SpritesKnowTheirSizeFromTheFileHeader) {
  auto sprite = Resources::Load<Sprite>("ui/Sprites/Check");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name(), "Check");
  EXPECT_EQ(sprite->rect(), (Rect{0.f, 0.f, 4.f, 2.f}));
  // The pivot is a fraction of the size, so 0.5 in both directions is the centre of the sprite.
  EXPECT_EQ(sprite->pivot(), Vector2(0.5f));
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->texture(), Resources::Load<Texture2D>("ui/Sprites/Check")) << "one texture behind both";
  EXPECT_FALSE(sprite->texture()->isReadable()) << "files load like device textures";

  // Either message is accepted below, so the test does not fix which of the two load steps reports
  // the failure.
  EXPECT_EQ(Resources::Load<Sprite>("ui/Sprites/NotAPng"), nullptr);
  EXPECT_TRUE(log.Contains("could not be loaded as Sprite") || log.Contains("could not be loaded as Texture2D"));
}

TEST_F(TextureTest, UnreadableTexturesAreReadThroughARenderTarget) {
  auto file = Resources::Load<Texture2D>("ui/Sprites/Check");
  ASSERT_NE(file, nullptr);
  // The file's pixel at (0, 0) is opaque black, so a clear result shows that the read was refused
  // rather than answered.
  EXPECT_EQ(file->GetPixel(0, 0), Color::clear());
  EXPECT_TRUE(log.Contains("Texture 'Check' is not readable"));

  // The readable copy, the way the toolbox makes one.
  RenderTexture* previous = RenderTexture::active();
  RenderTexture* rt = RenderTexture::GetTemporary(file->width(), file->height());
  RenderTexture::Blit(*file, *rt);
  // ReadPixels takes its pixels from the active target, so the target must be set before the call.
  // The previous one is restored before the release, so the active pointer does not keep naming a
  // target that was given back.
  RenderTexture::SetActive(rt);
  Texture2D copy(file->width(), file->height());
  copy.ReadPixels(Rect{0.f, 0.f, 4.f, 2.f}, 0, 0);
  copy.Apply();
  RenderTexture::SetActive(previous);
  RenderTexture::ReleaseTemporary(rt);
  EXPECT_EQ(RenderTexture::temporaryCount(), 0);

  EXPECT_EQ(copy.GetPixel(0, 1), Color::red()) << "row 0 is the bottom row";
  EXPECT_EQ(copy.GetPixel(2, 1), Color::blue());
  EXPECT_EQ(copy.GetPixel(1, 0), Color::clear());
  // Pixels run from the bottom row up, left to right, so index 2 is x = 2 in row 0.
  EXPECT_EQ(copy.GetPixels32()[2], (Color32{128, 64, 32, 255}));
  // x = 9 clamps to 3 and y = -3 clamps to 0, which is the yellow pixel.
  EXPECT_EQ(copy.GetPixel(9, -3), copy.GetPixel(3, 0)) << "coordinates clamp";
  EXPECT_EQ(copy.uploadCount(), 1);
}

TEST_F(TextureTest, PixelsRoundTripThroughPng) {
  Texture2D t(3, 2);
  t.SetPixel(0, 0, Color::red());
  t.SetPixel(2, 1, {0.f, 0.f, 1.f, 0.5f});
  t.SetPixel(5, 5, Color::green());  // outside: ignored
  const auto png = t.EncodeToPNG();
  ASSERT_FALSE(png.empty());

  // Starts at a different size on purpose: loading has to resize the texture to 3 x 2.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  // Compared as bytes, because an alpha of 0.5 has no exact 8-bit value and would not come back as
  // the same float.
  EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
  EXPECT_FALSE(back.LoadImage({1, 2, 3}));
  EXPECT_EQ(back.width(), 3) << "a failed load keeps the texture";

  // A 3 x 2 texture needs six colours, so five must be refused with a message.
  std::vector<Color> wrong(5);
  t.SetPixels(wrong);
  EXPECT_TRUE(log.Contains("SetPixels needs 6 pixels"));
}

TEST_F(TextureTest, ABrokenPictureReadsClearWithAnError) {
  auto broken = Resources::Load<Texture2D>("ui/Sprites/Broken");
  ASSERT_NE(broken, nullptr) << "its header reads";
  EXPECT_EQ(broken->width(), 3);
  EXPECT_EQ(broken->height(), 5);
  RenderTexture* rt = RenderTexture::GetTemporary(3, 5);
  // The size came from the header alone; the blit needs the pixel data, which cannot be decoded,
  // so the target ends up clear.
  RenderTexture::Blit(*broken, *rt);
  EXPECT_EQ(rt->pixels()[0], Color32{});
  EXPECT_TRUE(log.Contains("could not decode the PNG"));
  RenderTexture::ReleaseTemporary(rt);
}

TEST_F(TextureTest, ImagesTakeSpritesFromTemplates) {
  GameObject& o = Build(R"({'name': 'Canvas', 'components': [{'type': 'Canvas'}], 'children': [
    {'name': 'Icon', 'components': [{'type': 'Image', 'sprite': 'ui/Sprites/Check', 'imageType': 3,
      'fillMethod': 0, 'fillAmount': 1.5, 'color': '#FF000080'}]}]})");
  Image& image = At<Image>(o, "Icon");
  ASSERT_NE(image.sprite(), nullptr);
  EXPECT_EQ(image.type, Image::Type::Filled);
  EXPECT_EQ(image.fillMethod, Image::FillMethod::Horizontal);
  EXPECT_EQ(image.fillAmount(), 1.f) << "fill amounts clamp";
  image.SetFillAmount(-2.f);
  EXPECT_EQ(image.fillAmount(), 0.f);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(image.color().a, 128.f / 255.f, 1e-6f);
  image.SetNativeSize();
  // The native size is that of the 4 x 2 sprite, taken over as sizeDelta.
  EXPECT_EQ(image.rectTransform()->sizeDelta(), Vector2(4.f, 2.f));
}

TEST(ColorUtilityTest, ParsesHtmlColours) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  // Short forms double their digits, so the final 8 in #0F08 becomes 88, which is 136. Names are
  // accepted without regard to the capital in Lime, while hex digits need the leading # and a
  // length of 3, 4, 6 or 8.
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"#00ff0080", true, {0, 1, 0, 128.f / 255.f}},
      {"#F0F", true, {1, 0, 1, 1}},
      {"#0F08", true, {0, 1, 0, 136.f / 255.f}},
      {"Lime", true, {0, 1, 0, 1}},
      {"grey", true, {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1}},
      {"FF0000", false, {}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
      {"rouge", false, {}},
  };
  for (const auto& c : cases) {
    // Starts from a colour that no successful case expects, so an untouched output can be told
    // from a written one.
    Color out{0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
    const Color expected = c.ok ? c.color : Color{0.25f, 0.25f, 0.25f, 0.25f};  // a failure leaves it alone
    EXPECT_EQ(out, expected) << c.text;
  }
  // 0.5 * 255 is 127.5 and rounds up to 128, hex 80.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB({1.f, 0.5f, 0.f, 1.f}), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({0.f, 0.f, 1.f, 0.f}), "0000FF00");
}

TEST(RichTextTest, ParsedTextDropsTags) {
  RichText t;
  // Only real tags go; the lone < and the empty <> are ordinary text and have to survive.
  t.SetText("<b>+<color=#FF0000>12</color></b> < 5 <>");
  EXPECT_EQ(t.GetParsedText(), "+12 < 5 <>");
  t.richText = false;
  EXPECT_EQ(t.GetParsedText(), t.text());
}

}  // namespace
}  // namespace platform::test
