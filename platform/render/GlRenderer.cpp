/*
 * Draws meshes, lines, billboards, pictures and text through OpenGL with two shader programs, one
 * for meshes and one for flat geometry. Init comes first, with a GL context current; BeginFrame
 * then sets the size and state the draw calls build on, and SetCamera the matrices for world
 * geometry. Apart from meshes, everything ends in Impl::DrawFlat. Uploads are cached in Impl with
 * the frame that last used them, and idle ones are swept, except image files. Blending stays on
 * between draw calls, so code that turns it off must turn it on again.
 */
#include "platform/render/GlRenderer.h"

// Must stand before the GL headers: glext.h declares the newer functions only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/render/detail/MeshShape.h"
#include "platform/render/detail/TextLayout.h"

namespace platform {
namespace {

// The normal is turned by the model matrix and normalized again per fragment, so an even scale
// does not change the lighting.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

// uLight points the way the light travels, hence the minus. A face square to the light gets full
// colour, one 60 degrees off 0.45 + 0.55 * 0.5 = 0.725, and one turned away 0.45. Unlit meshes
// keep their colour as it is.
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLight;
uniform int uLit;
out vec4 oColor;
void main() {
  float d = uLit == 1 ? max(dot(normalize(vNormal), -uLight), 0.0) : 1.0;
  float k = uLit == 1 ? 0.45 + 0.55 * d : 1.0;
  oColor = vec4(uColor.rgb * k, uColor.a);
})";

// Flat and textured geometry: lines, billboards, quads and everything on the screen. aUv is the place inside the
// quad (v from the top); the texture coordinates come from it through uUvRect. A fragment that shows nothing (alpha
// at most 0.001) is discarded, so a clear corner writes no depth to hide what lies behind it; a radial fill reads
// the start edge itself, where the angle wraps to just under a whole turn, as angle 0.
const char* kFlatVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

// Fills work on p, whose y points up. A radial fill measures the angle from uFillStart in the
// direction of the sweep: going clockwise from the top, a fragment straight to the right of the
// pivot is at a quarter turn, so it shows from amount 0.25 on a full circle. uSoft keeps full
// alpha out to half the radius and fades to nothing at the rim; at three quarters it is 0.5.
const char* kFlatFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform vec4 uUvRect;
uniform int uFill;
uniform float uFillAmount;
uniform int uFillReverse;
uniform vec2 uFillPivot;
uniform vec2 uFillStart;
uniform float uFillRange;
uniform int uFillClockwise;
uniform int uSoft;
out vec4 oColor;
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }
void main() {
  vec2 p = vec2(vUv.x, 1.0 - vUv.y);
  if (uFill == 1 && (uFillReverse == 1 ? 1.0 - p.x : p.x) > uFillAmount) discard;
  if (uFill == 2 && (uFillReverse == 1 ? 1.0 - p.y : p.y) > uFillAmount) discard;
  if (uFill == 3) {
    vec2 d = p - uFillPivot;
    float a = uFillClockwise == 1 ? atan(Cross(d, uFillStart), dot(d, uFillStart))
                                  : atan(Cross(uFillStart, d), dot(d, uFillStart));
    if (a < 0.0) a += 6.2831853;
    if (a > 6.2830) a = 0.0;  // the start edge itself
    if (a > uFillAmount * uFillRange) discard;
  }
  vec4 c = uColor * vColor;
  if (uTextured == 1) c *= texture(uTex, mix(uUvRect.xy, uUvRect.zw, vUv));
  if (uSoft == 1) c.a *= clamp((1.0 - length(vUv - vec2(0.5)) * 2.0) * 2.0, 0.0, 1.0);
  if (c.a <= 0.001) discard;
  oColor = c;
})";

// Returns 0 on failure, which GL never uses as a shader's name, with the log in error. On success
// the caller owns the shader.
GLuint Compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024];
    glGetShaderInfoLog(s, sizeof(buf), nullptr, buf);
    error = std::string("shader: ") + buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The program keeps attached shaders alive, so they can be given up here and go when the program
  // is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024];
    glGetProgramInfoLog(p, sizeof(buf), nullptr, buf);
    error = std::string("program: ") + buf;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Uniform locations, looked up once when the program is linked.
struct MeshUniforms {
  GLint mvp = -1, model = -1, color = -1, light = -1, lit = -1;
  // Without a program the locations stay -1, which glUniform calls silently ignore. The same
  // happens to a name that the shader does not have, so these strings must follow the shader
  // source.
  explicit MeshUniforms(GLuint p = 0) {
    if (!p) return;
    mvp = glGetUniformLocation(p, "uMvp");
    model = glGetUniformLocation(p, "uModel");
    color = glGetUniformLocation(p, "uColor");
    light = glGetUniformLocation(p, "uLight");
    lit = glGetUniformLocation(p, "uLit");
  }
};

struct FlatUniforms {
  GLint mvp = -1, color = -1, tex = -1, textured = -1, uvRect = -1, fill = -1, fillAmount = -1, fillReverse = -1,
        fillPivot = -1, fillStart = -1, fillRange = -1, fillClockwise = -1, soft = -1;
  explicit FlatUniforms(GLuint p = 0) {
    if (!p) return;
    const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    mvp = at("uMvp");
    color = at("uColor");
    tex = at("uTex");
    textured = at("uTextured");
    uvRect = at("uUvRect");
    fill = at("uFill");
    fillAmount = at("uFillAmount");
    fillReverse = at("uFillReverse");
    fillPivot = at("uFillPivot");
    fillStart = at("uFillStart");
    fillRange = at("uFillRange");
    fillClockwise = at("uFillClockwise");
    soft = at("uSoft");
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  // The number of indices now in ebo, which for a thinned fan is fewer than the mesh has.
  GLsizei count = 0;
  uint64_t version = ~0ull;
  int64_t lastFrame = 0;
  // Whether the mesh is a closed surface wound outwards, for the version checked last.
  bool closed = false;
  // Separate from version because closedness is worked out only when the mesh is drawn opaque,
  // which may be long after its upload.
  uint64_t closedVersion = ~0ull;
  // A fan's outline as a chain of vertices round its apex (empty for other meshes), for the version checked last,
  // and the triangles uploaded for it.
  std::vector<uint32_t> fan;
  uint32_t apex = 0;
  uint64_t fanVersion = ~0ull;
  // A copy of what ebo holds for a fan, compared before each draw so that an unchanged outline is
  // not uploaded again.
  std::vector<uint32_t> drawn;
};

struct Texture {
  // 0 in a cached entry means that loading or rendering failed; the entry stays so that the
  // attempt is not repeated each frame.
  GLuint id = 0;
  int w = 0, h = 0;
  uint64_t version = 0;
  int64_t lastFrame = 0;
};

struct FlatVertex {
  // Nine floats in a row. Init's attribute offsets (position at 0, uv at 3, colour at 5) depend on
  // this order.
  float x, y, z, u, v;
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

FlatVertex Vertex(const Vector3& p, float u, float v, const Color& c = Color::white()) {
  return FlatVertex{p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
}

// Two triangles over the corners bottom-left, top-left, top-right, bottom-right.
std::vector<FlatVertex> QuadVertices(const Quad& q) {
  // v counts from the top, so the top-left corner is (0, 0) and the bottom-left one (0, 1).
  const auto& c = q.corners;
  return {Vertex(c[0], 0, 1), Vertex(c[1], 0, 0), Vertex(c[2], 1, 0),
          Vertex(c[0], 0, 1), Vertex(c[2], 1, 0), Vertex(c[3], 1, 1)};
}

Quad ScreenQuad(const ScreenRect& r, float rotationDegrees) {
  const Vector2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  // With the sign turned, a positive rotation goes counterclockwise as seen: at 90 degrees the
  // right-hand end of the rectangle moves to the top.
  const float a = -rotationDegrees * Mathf::Deg2Rad;  // screen y points down
  const float cs = std::cos(a), sn = std::sin(a);
  auto P = [&](float dx, float dy) { return Vector3(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, 0.f); };
  const float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // The larger y is the lower one here, so (-hw, hh) is the bottom-left corner.
  return Quad{{P(-hw, hh), P(-hw, -hh), P(hw, -hh), P(hw, hh)}, false};
}

// Where and how a fill cuts: the shader's uniforms for one ImageFill.
struct FillUniforms {
  int kind = 0;  // 0 none, 1 horizontal, 2 vertical, 3 radial
  int reverse = 0;
  Vector2 pivot{0.5f, 0.5f};
  Vector2 start{0.f, 1.f};
  float range = 2.f * Mathf::PI;
};

FillUniforms FillOf(const ImageFill& f) {
  FillUniforms u;
  // The remainder of a negative number is negative in C++, so 4 is added: -1 becomes 3 and 5
  // becomes 1, a valid index into the tables below.
  const int origin = ((f.origin % 4) + 4) % 4;
  const auto ccw = [](Vector2 v) { return Vector2(-v.y, v.x); };
  const auto cw = [](Vector2 v) { return Vector2(v.y, -v.x); };
  switch (f.mode) {
    case FillMode::None:
      break;
    case FillMode::Horizontal:
    case FillMode::Vertical:
      u.kind = f.mode == FillMode::Horizontal ? 1 : 2;
      // Origin 1 fills from the right or from the top; the other origins fill from the left or the
      // bottom.
      u.reverse = origin == 1 ? 1 : 0;
      break;
    case FillMode::Radial360: {
      static const Vector2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
      u.kind = 3;
      u.start = starts[origin];
      break;
    }
    case FillMode::Radial180: {
      static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
      static const Vector2 inward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      u.kind = 3;
      u.pivot = pivots[origin];
      // The sweep starts along the edge that holds the pivot. From the bottom edge, inward is up:
      // clockwise starts at the left and passes the top to the right, counterclockwise the other
      // way.
      u.start = f.clockwise ? ccw(inward[origin]) : cw(inward[origin]);
      u.range = Mathf::PI;
      break;
    }
    case FillMode::Radial90: {
      // Corners bottom-left, top-left, top-right, bottom-right, each with the edge a clockwise sweep starts on.
      static const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const Vector2 starts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      u.kind = 3;
      u.pivot = pivots[origin];
      // From the bottom-left corner a clockwise sweep goes from up to right; the other direction
      // starts at right, which is cw of up.
      u.start = f.clockwise ? starts[origin] : cw(starts[origin]);
      // The amount is a share of this range, so 0.5 shows 45 degrees of the corner.
      u.range = Mathf::PI * 0.5f;
      break;
    }
  }
  return u;
}

}  // namespace

struct GlRenderer::Impl {
  GLuint meshProgram = 0, flatProgram = 0;
  MeshUniforms meshUniforms;
  FlatUniforms flatUniforms;
  GLuint flatVao = 0, flatVbo = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  // By file path. Sweep leaves these alone, so an image once loaded stays until the renderer goes.
  std::map<std::string, Texture> images;
  std::unordered_map<uint64_t, Texture> pictures;
  std::map<std::tuple<std::string, int, bool>, Texture> texts;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;  // by pixel size and boldness
  int width = 0, height = 0;
  int64_t frame = 0;
  // What SetDepthWrite asked for last, so that DrawBillboards can put it back after its own
  // change.
  bool depthWrite = true;
  Matrix4 view{1.f}, projection{1.f}, viewProjection{1.f};
  Vector3 cameraPosition{0.f};
  Vector3 light = glm::normalize(Vector3(-0.4f, -1.f, 0.3f));

  // The common end of all flat drawing. It sets each uniform on every call, because a program
  // keeps its values and would otherwise reuse the last quad's fill or tint. The depth test is
  // left as the caller set it.
  void DrawFlat(const std::vector<FlatVertex>& verts, GLenum mode, const Matrix4& mvp, const Color& c, GLuint tex,
                const ImageFill& fill = {}, const Vector4& uv = {0.f, 0.f, 1.f, 1.f}, bool soft = false) {
    if (verts.empty()) return;
    const FillUniforms f = FillOf(fill);
    const FlatUniforms& u = flatUniforms;
    glUseProgram(flatProgram);
    glUniformMatrix4fv(u.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4f(u.color, c.r, c.g, c.b, c.a);
    // With no texture the shader does not sample, so binding texture 0 below does no harm.
    glUniform1i(u.textured, tex ? 1 : 0);
    glUniform4f(u.uvRect, uv.x, uv.y, uv.z, uv.w);
    glUniform1i(u.fill, f.kind);
    glUniform1f(u.fillAmount, Mathf::Clamp01(fill.amount));
    glUniform1i(u.fillReverse, f.reverse);
    glUniform2f(u.fillPivot, f.pivot.x, f.pivot.y);
    glUniform2f(u.fillStart, f.start.x, f.start.y);
    glUniform1f(u.fillRange, f.range);
    glUniform1i(u.fillClockwise, fill.clockwise ? 1 : 0);
    glUniform1i(u.soft, soft ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    // Gives the buffer new storage each time, so draws already queued keep the vertices they were
    // given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FlatVertex)), verts.data(),
                 GL_STREAM_DRAW);
    // Plain opaque colour replaces what lies under it: blending would only read those pixels to weigh them by 0.
    const bool opaque = !tex && !soft && c.a >= 1.f &&
                        std::all_of(verts.begin(), verts.end(), [](const FlatVertex& v) { return v.a >= 1.f; });
    if (opaque) glDisable(GL_BLEND);
    glDrawArrays(mode, 0, static_cast<GLsizei>(verts.size()));
    if (opaque) glEnable(GL_BLEND);
  }

  // A fan's outline points where the screen shows them, thinned to a tenth of a pixel; empty when part of the
  // fan lies behind the eye (it is drawn as it is then).
  std::vector<uint32_t> ThinnedFan(const MeshView& mesh, uint32_t apex, const std::vector<uint32_t>& outline,
                                   const Matrix4& mvp) const {
    std::vector<Vector2> screen(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
      const Vector4 c = mvp * Vector4(mesh.positions[outline[i]], 1.f);
      // At or behind the eye w is zero or negative, and dividing by it would give points that mean
      // nothing on the screen.
      if (c.w < 1e-4f) return {};
      // Takes -1..1 to pixels: 0.5 on a screen 800 wide becomes 600. y stays up here, unlike in
      // screen quads.
      screen[i] = {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(width),
                   (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(height)};
    }
    return detail::ThinnedFan(apex, outline, screen, 0.1f);
  }

  // Screen quads go over the 3D view; world quads are hidden by what stands before them.
  void DrawQuadFlat(const Quad& q, const Color& c, GLuint tex, const ImageFill& fill, const Vector4& uv) {
    // Set on every call and left that way, which is why meshes, lines and billboards turn the
    // depth test on for themselves.
    if (q.world)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    DrawFlat(QuadVertices(q), GL_TRIANGLES, q.world ? viewProjection : ScreenProjection(), c, tex, fill, uv);
  }

  Matrix4 ScreenProjection() const {
    // Bottom is the height and top is 0, so pixel (0, 0) is the top-left corner and y grows
    // downwards.
    return glm::ortho(0.f, static_cast<float>(width), static_cast<float>(height), 0.f, -1.f, 1.f);
  }

  TTF_Font* Font(int px, bool bold) {
    // Bounded both ways: a tiny scale still gives glyphs, a huge one no font of thousands of pixels.
    px = std::clamp(px, 4, 200);
    // A reference into the map, so the opened font is stored by the assignment below. A font that
    // fails to open stays null and is tried again at the next call.
    TTF_Font*& f = fonts[{px, bold}];
    if (!f) {
      const std::string file = GlRenderer::FontFile(bold);
      if (!file.empty()) f = TTF_OpenFont(file.c_str(), px);
    }
    return f;
  }

  static GLuint Upload(const uint8_t* rgba, int w, int h, int rowLength) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row length is in pixels, and 0 means rows as wide as the image. It is global GL state,
    // so it is set back after the upload; left as it is, it would skew the next texture.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // No mipmaps are made, and GL's default minifying filter needs them: without this line the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from mixing the opposite edge into the border pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
  }

  static GLuint Upload(SDL_Surface* src, int& w, int& h) {
    // On a little-endian machine this format lies in memory as the bytes R, G, B, A that the other
    // Upload hands to GL.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return 0;
    // SDL may pad its rows; the pitch is in bytes, so a quarter of it is the row length in pixels.
    const GLuint id = Upload(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return id;
  }

  // The texture of a picture, uploaded on first use and again when its pixels change; 0 when it cannot load.
  GLuint PictureTexture(const Picture& p) {
    // A file is read once per path. Later changes on disk are not seen, and a failed load is
    // remembered as id 0, so the warning comes only once.
    if (!p.file.empty()) {
      auto it = images.find(p.file);
      if (it == images.end()) {
        Texture t;
        if (SDL_Surface* s = IMG_Load(p.file.c_str())) {
          t.id = Upload(s, t.w, t.h);
          SDL_FreeSurface(s);
        } else {
          Log::Warning("Cannot load image '" + p.file + "': " + IMG_GetError());
        }
        it = images.emplace(p.file, t).first;
      }
      return it->second.id;
    }
    if (!p.rgba || p.width <= 0 || p.height <= 0) return 0;
    Texture& t = pictures[p.key];
    t.lastFrame = frame;
    // Both version and size must match, or the old texture is deleted and a new one made under the
    // same key.
    if (t.id && t.version == p.version && t.w == p.width && t.h == p.height) return t.id;
    if (t.id) glDeleteTextures(1, &t.id);
    const size_t row = static_cast<size_t>(p.width) * 4;
    // The quads take v from the top, so the top row must be uploaded first. In a picture of four
    // rows, row 0 of the copy comes from row 3.
    if (p.bottomRowFirst) {
      std::vector<uint8_t> flipped(row * static_cast<size_t>(p.height));
      for (int y = 0; y < p.height; ++y)
        std::copy_n(p.rgba + static_cast<size_t>(p.height - 1 - y) * row, row, flipped.data() + y * row);
      t.id = Upload(flipped.data(), p.width, p.height, 0);
    } else {
      t.id = Upload(p.rgba, p.width, p.height, 0);
    }
    t.w = p.width;
    t.h = p.height;
    t.version = p.version;
    return t.id;
  }

  // A line of one style as a white texture (tinted when drawn).
  const Texture* TextTexture(const std::string& text, int px, bool bold) {
    TTF_Font* font = Font(px, bold);
    if (!font || text.empty()) return nullptr;
    // Colour is not part of the key: the texture is white, so one upload serves the same text in
    // any tint.
    const auto key = std::make_tuple(text, px, bold);
    auto it = texts.find(key);
    if (it == texts.end()) {
      Texture t;
      const SDL_Color white{255, 255, 255, 255};
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
        t.id = Upload(s, t.w, t.h);
        SDL_FreeSurface(s);
      }
      it = texts.emplace(key, t).first;
    }
    it->second.lastFrame = frame;
    // The pointer lasts until Sweep erases the entry, which happens only at the start of a frame;
    // adding other texts does not move it.
    return it->second.id ? &it->second : nullptr;
  }

  // Frees uploads that were not drawn for a while (procedural meshes change every frame): 120 frames, two seconds
  // at the usual rate, so a screen shown again soon finds its textures still there.
  void Sweep() {
    // erase hands back the next entry, so the loop steps forward only when nothing was removed.
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastFrame > 120) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    const auto sweep = [this](auto& cache) {
      for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastFrame > 120) {
          glDeleteTextures(1, &it->second.id);
          it = cache.erase(it);
        } else {
          ++it;
        }
      }
    };
    sweep(texts);
    sweep(pictures);
  }
};

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}

// The GL context must still be current here, since the destructor frees GL objects. Deleting name
// 0, as failed uploads have, is ignored by GL.
GlRenderer::~GlRenderer() {
  for (auto& [k, m] : _impl->meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [k, t] : _impl->images) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : _impl->pictures) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : _impl->texts) glDeleteTextures(1, &t.id);
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [k, f] : _impl->fonts)
    if (f) TTF_CloseFont(f);
  if (_impl->flatVao) glDeleteVertexArrays(1, &_impl->flatVao);
  if (_impl->flatVbo) glDeleteBuffers(1, &_impl->flatVbo);
  if (_impl->meshProgram) glDeleteProgram(_impl->meshProgram);
  if (_impl->flatProgram) glDeleteProgram(_impl->flatProgram);
  // Asked first because Init may not have run, or may have failed at TTF_Init.
  if (TTF_WasInit()) TTF_Quit();
}

std::string GlRenderer::FontFile(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/"}) {
    const std::string f = std::string(dir) + name;
    // The error_code form reports trouble instead of throwing, so an unreadable directory just
    // counts as having no font. An empty result means that neither directory has the file.
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) return f;
  }
  return {};
}

// Stops at the first failure with the reason in error. What was made up to then stays in Impl for
// the destructor to free.
bool GlRenderer::Init(std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // Only a warning: with no font, TextTexture returns null and the pieces of text are skipped,
  // while everything else draws.
  if (FontFile(false).empty()) Log::Warning("No DejaVu font found (fonts-dejavu-core): texts are not drawn");
  _impl->meshProgram = Link(kMeshVs, kMeshFs, error);
  if (!_impl->meshProgram) return false;
  _impl->meshUniforms = MeshUniforms(_impl->meshProgram);
  _impl->flatProgram = Link(kFlatVs, kFlatFs, error);
  if (!_impl->flatProgram) return false;
  _impl->flatUniforms = FlatUniforms(_impl->flatProgram);
  // The sampler always reads texture unit 0.
  glUseProgram(_impl->flatProgram);
  glUniform1i(_impl->flatUniforms.tex, 0);
  glUseProgram(0);
  glGenVertexArrays(1, &_impl->flatVao);
  glGenBuffers(1, &_impl->flatVbo);
  // The vertex array records the layout along with the buffer bound at each glVertexAttribPointer
  // call. That is why the buffer is bound before them, and why DrawFlat need not set them again.
  glBindVertexArray(_impl->flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, _impl->flatVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlRenderer::BeginFrame(int width, int height, const Color& clear) {
  Impl& m = *_impl;
  ++m.frame;
  // Looks every 60 frames for uploads idle for more than 120, so an unused one goes 121 to 180
  // frames after its last use.
  if (m.frame % 60 == 0) m.Sweep();
  m.width = width;
  m.height = height;
  glViewport(0, 0, width, height);
  // glClear obeys both the scissor and the depth mask. If LimitRows or SetDepthWrite(false) were
  // still in force from the last frame, part of the old picture or its depth would remain.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  m.depthWrite = true;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::SetCamera(const Matrix4& view, const Matrix4& projection, const Vector3& cameraPosition) {
  _impl->view = view;
  _impl->projection = projection;
  _impl->viewProjection = projection * view;
  // Lines turn towards this point while billboards take their axes from view, so the two must
  // describe the same camera.
  _impl->cameraPosition = cameraPosition;
}

void GlRenderer::SetLight(const Vector3& direction) {
  const Vector3 d = Normalized(direction);
  // A direction without length is ignored, and the previous light stays.
  if (d != Vec3::zero) _impl->light = d;
}

void GlRenderer::SetDepthWrite(bool on) {
  _impl->depthWrite = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

// Rows count from the top and bottom is exclusive. With a height of 1080, rows 100 to 300 become a
// scissor box at y 780, 200 tall. A bottom above top is raised to it, which leaves no rows at all.
// The limit lasts until the next call or BeginFrame.
void GlRenderer::LimitRows(int top, int bottom) {
  const Impl& m = *_impl;
  top = std::clamp(top, 0, m.height);
  bottom = std::clamp(bottom, top, m.height);
  if (top == 0 && bottom == m.height) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, m.height - bottom, m.width, bottom - top);  // GL counts rows from the bottom
}

void GlRenderer::DrawMesh(const MeshView& mesh, const Matrix4& model, const Color& color, bool lit) {
  Impl& m = *_impl;
  if (!mesh.positions || mesh.vertexCount == 0 || !mesh.indices || mesh.indexCount < 3) return;
  GpuMesh& g = m.meshes[mesh.key];
  g.lastFrame = m.frame;
  // Vertices are uploaded only when the version changes, so a mesh changed under the same key and
  // version would keep its old look.
  if (g.version != mesh.version || !g.vao) {
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
    }
    std::vector<float> data;
    data.reserve(mesh.vertexCount * 6);
    std::vector<Vector3> normals;
    if (!mesh.normals) {
      normals.assign(mesh.vertexCount, Vector3(0.f));
      for (size_t i = 0; i + 2 < mesh.indexCount; i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // A triangle with an index beyond the vertices is left out here, since adding its normal
        // would write past the array.
        if (a >= mesh.vertexCount || b >= mesh.vertexCount || c >= mesh.vertexCount) continue;
        // The cross product is as long as twice the triangle's area, so larger triangles weigh
        // more in a shared vertex's normal, which is normalized only when it is written out.
        const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
      }
    }
    for (size_t i = 0; i < mesh.vertexCount; ++i) {
      const Vector3& p = mesh.positions[i];
      const Vector3 n = Normalized(mesh.normals ? mesh.normals[i] : normals[i]);
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    // The index buffer binding belongs to the vertex array bound above, so the draw finds it by
    // binding g.vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCount * sizeof(uint32_t)), mesh.indices,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // ebo now holds the full index list again, even if a thinned fan was in it before.
    g.count = static_cast<GLsizei>(mesh.indexCount);
    g.version = mesh.version;
  }
  glEnable(GL_DEPTH_TEST);
  glUseProgram(m.meshProgram);
  const Matrix4 mvp = m.viewProjection * model;
  const MeshUniforms& u = m.meshUniforms;
  glUniformMatrix4fv(u.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniform4f(u.color, color.r, color.g, color.b, color.a);
  glUniform3f(u.light, m.light.x, m.light.y, m.light.z);
  glUniform1i(u.lit, lit ? 1 : 0);
  glBindVertexArray(g.vao);
  // An opaque mesh need not read the pixels under it: without blending a software rasterizer writes them outright.
  const bool opaque = color.a >= 1.f;
  if (opaque) glDisable(GL_BLEND);
  // The back faces of an opaque closed mesh lie behind its front faces: not rasterizing them changes no pixel.
  // (A see-through one shows them.) Front faces are wound so that their normal points out; a mirroring transform
  // turns that winding round on the screen, as the sign of the whole transform says.
  if (opaque && g.closedVersion != mesh.version) {
    g.closed = detail::ClosedOutwards(mesh);
    g.closedVersion = mesh.version;
  }
  const bool cull = opaque && g.closed;
  if (cull) {
    glEnable(GL_CULL_FACE);
    // A mirroring model matrix, such as a scale of -1 on one axis, flips the determinant's sign.
    // Without the switch, culling would then take away the near faces and show the far ones.
    glFrontFace(glm::determinant(mvp) > 0.f ? GL_CW : GL_CCW);
  }
  // A fan (a vision cone) is hundreds of slivers a rasterizer pays for one by one; drawn as the few wide triangles
  // that cover the same pixels, it costs a fraction.
  if (g.fanVersion != mesh.version) {
    g.fan = detail::FanOutline(mesh, g.apex);
    g.fanVersion = mesh.version;
    // Matches the full list that the upload above has just put into ebo for this version, so the
    // comparison below starts from the truth.
    g.drawn.assign(mesh.indices, mesh.indices + mesh.indexCount);
  }
  if (!g.fan.empty()) {
    // Depends on the camera as well as the mesh, so it is worked out at each draw. The thinned
    // triangles use the same vertices; only the indices change.
    std::vector<uint32_t> thinned = m.ThinnedFan(mesh, g.apex, g.fan, mvp);
    // Part of the fan is behind the eye, so all its triangles are drawn. This also replaces a
    // thinned list left in ebo by an earlier view.
    if (thinned.empty()) thinned.assign(mesh.indices, mesh.indices + mesh.indexCount);
    if (thinned != g.drawn) {
      g.drawn = std::move(thinned);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.drawn.size() * sizeof(uint32_t)), g.drawn.data(),
                   GL_STREAM_DRAW);
      g.count = static_cast<GLsizei>(g.drawn.size());
    }
  }
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  // Culling is off outside this method; left on, it would drop quads and lines that happen to be
  // wound the other way.
  if (cull) glDisable(GL_CULL_FACE);
  if (opaque) glEnable(GL_BLEND);
}

void GlRenderer::DrawLines(const std::vector<Vector3>& points, const Color& color, float width, bool loop) {
  DrawLineStrip(points, std::vector<Color>(points.size(), color), std::vector<float>(points.size(), width), loop);
}

void GlRenderer::DrawLineStrip(const std::vector<Vector3>& points, const std::vector<Color>& colors,
                               const std::vector<float>& widths, bool loop) {
  Impl& m = *_impl;
  if (points.size() < 2) return;
  // Lists shorter than points are allowed: missing colours are white and missing widths 0.1.
  const auto colorAt = [&](size_t i) { return i < colors.size() ? colors[i] : Color::white(); };
  // A line of no width would vanish: 0.01 at the least. Each segment is a quad turned to face the camera.
  const auto halfAt = [&](size_t i) { return std::max(i < widths.size() ? widths[i] : 0.1f, 0.01f) * 0.5f; };
  std::vector<FlatVertex> verts;
  // A loop adds the segment from the last point back to the first: four points give four segments
  // instead of three. The remainder below wraps j to 0 for it.
  const size_t segments = loop ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    const size_t j = (i + 1) % points.size();
    const Vector3 a = points[i], b = points[j];
    // At right angles to both the segment and the line of sight, so the quad shows its full width
    // to the camera.
    const Vector3 side = Normalized(glm::cross(b - a, m.cameraPosition - (a + b) * 0.5f));
    // A segment of no length, or one pointing straight at the eye, has no such direction and is
    // skipped.
    if (side == Vec3::zero) continue;
    const Vector3 sa = side * halfAt(i), sb = side * halfAt(j);
    const Color ca = colorAt(i), cb = colorAt(j);
    // Two triangles per segment. Both ends have their own half width and colour, so a strip can
    // taper and GL blends the colours along it.
    verts.push_back(Vertex(a - sa, 0, 0, ca));
    verts.push_back(Vertex(a + sa, 0, 1, ca));
    verts.push_back(Vertex(b + sb, 1, 1, cb));
    verts.push_back(Vertex(a - sa, 0, 0, ca));
    verts.push_back(Vertex(b + sb, 1, 1, cb));
    verts.push_back(Vertex(b - sb, 1, 0, cb));
  }
  glEnable(GL_DEPTH_TEST);
  m.DrawFlat(verts, GL_TRIANGLES, m.viewProjection, Color::white(), 0);
}

void GlRenderer::DrawBillboard(const Vector3& p, float size, const Color& color) {
  DrawBillboards({Billboard{p, size, color}}, false);
}

void GlRenderer::DrawBillboards(const std::vector<Billboard>& billboards, bool soft) {
  Impl& m = *_impl;
  if (billboards.empty()) return;
  // The rows of the view matrix's rotation are the camera's axes in the world. glm indexes by
  // column first, so a row is gathered from three columns.
  const Vector3 right{m.view[0][0], m.view[1][0], m.view[2][0]};
  const Vector3 up{m.view[0][1], m.view[1][1], m.view[2][1]};
  std::vector<FlatVertex> verts;
  verts.reserve(billboards.size() * 6);
  for (const Billboard& b : billboards) {
    const Vector3 r = right * b.size * 0.5f, u = up * b.size * 0.5f;
    const Vector3& p = b.position;
    verts.push_back(Vertex(p - r - u, 0, 1, b.color));
    verts.push_back(Vertex(p - r + u, 0, 0, b.color));
    verts.push_back(Vertex(p + r + u, 1, 0, b.color));
    verts.push_back(Vertex(p - r - u, 0, 1, b.color));
    verts.push_back(Vertex(p + r + u, 1, 0, b.color));
    verts.push_back(Vertex(p + r - u, 1, 1, b.color));
  }
  glEnable(GL_DEPTH_TEST);
  // Billboards are still hidden by what stands before them but write no depth, so overlapping ones
  // blend instead of cutting each other out.
  glDepthMask(GL_FALSE);
  m.DrawFlat(verts, GL_TRIANGLES, m.viewProjection, Color::white(), 0, {}, {0.f, 0.f, 1.f, 1.f}, soft);
  glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
}

void GlRenderer::DrawRect(const ScreenRect& r, const Color& color, float rotationDegrees) {
  DrawQuad(ScreenQuad(r, rotationDegrees), color);
}

bool GlRenderer::DrawImage(const ScreenRect& r, const std::string& pngFile, const Color& tint, FillMode fill,
                           float fillAmount, float rotationDegrees) {
  // Returns false and draws nothing when the file cannot be loaded, as DrawPicture does.
  Picture p;
  p.file = pngFile;
  ImageFill f;
  f.mode = fill;
  f.amount = fillAmount;
  if (fill == FillMode::Radial360) f.origin = 2;  // from the top
  return DrawPicture(ScreenQuad(r, rotationDegrees), p, tint, f);
}

void GlRenderer::DrawText(const std::string& utf8, const ScreenRect& r, float pixelSize, const Color& color,
                          TextAlign align, bool bold) {
  if (utf8.empty() || pixelSize <= 0.f) return;
  // The box is the rectangle itself at scale 1, so pixelSize is in screen pixels.
  DrawTextRuns(ScreenQuad(r, 0.f), {r.w, r.h}, {TextRun{utf8, color, pixelSize, bold}}, align, 1.f);
}

void GlRenderer::DrawQuad(const Quad& q, const Color& color, const ImageFill& fill) {
  _impl->DrawQuadFlat(q, color, 0, fill, {0.f, 0.f, 1.f, 1.f});
}

bool GlRenderer::DrawPicture(const Quad& q, const Picture& picture, const Color& tint, const ImageFill& fill) {
  const GLuint tex = _impl->PictureTexture(picture);
  // Nothing has been drawn at this point, so the caller can put something else there; CanvasDrawer
  // then draws a plain quad.
  if (!tex) return false;
  _impl->DrawQuadFlat(q, tint, tex, fill, picture.uv);
  return true;
}

namespace {

// Font measures from SDL_ttf at the pixel size a run's glyphs take on the screen, turned into box units.
class TtfMetrics : public detail::FontMetrics {
 public:
  using FontOf = std::function<TTF_Font*(int px, bool bold)>;
  TtfMetrics(FontOf fontOf, float pixelsPerUnit) : _fontOf(std::move(fontOf)), _pixelsPerUnit(pixelsPerUnit) {}

  static int PixelSize(const TextRun& run, float pixelsPerUnit) {
    // The same bounds as in Impl::Font, so the font measured with is the font drawn with. Size 12
    // at 1.5 pixels per unit gives 18.
    return std::clamp(static_cast<int>(std::lround(run.size * pixelsPerUnit)), 4, 200);
  }
  // Box units per font pixel.
  static float Unit(const TextRun& run, float pixelsPerUnit) {
    // Makes up for rounding and for the bounds: size 10.4 at scale 1 uses a font of 10 pixels and
    // a unit of 1.04, and size 1000 uses one of 200 pixels enlarged five times.
    return run.size / static_cast<float>(PixelSize(run, pixelsPerUnit));
  }

  std::optional<detail::LineMetrics> Metrics(const TextRun& run) override {
    TTF_Font* font = FontFor(run);
    if (!font) return std::nullopt;
    const float unit = Unit(run, _pixelsPerUnit);
    return detail::LineMetrics{static_cast<float>(TTF_FontLineSkip(font)) * unit,
                               static_cast<float>(TTF_FontAscent(font)) * unit};
  }

  float Width(std::string_view text, const TextRun& run) override {
    TTF_Font* font = FontFor(run);
    int w = 0, h = 0;
    // The view need not end in a zero byte, so it is copied into a string for SDL_ttf. Without a
    // font, or on failure, the width is 0.
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w) * Unit(run, _pixelsPerUnit);
  }

 private:
  TTF_Font* FontFor(const TextRun& run) { return _fontOf(PixelSize(run, _pixelsPerUnit), run.bold); }

  FontOf _fontOf;
  float _pixelsPerUnit;
};

}  // namespace

Vector2 GlRenderer::DrawTextRuns(const Quad& q, const Vector2& boxSize, const std::vector<TextRun>& runs,
                                 TextAlign align, float pixelsPerUnit) {
  Impl& m = *_impl;
  // Keeps the divisions in at() away from zero for a box without width or height.
  const float boxW = std::max(boxSize.x, 1e-3f), boxH = std::max(boxSize.y, 1e-3f);
  // Both the lambda and fonts live only as long as this call, so holding m by reference is enough.
  TtfMetrics fonts([&m](int px, bool bold) { return m.Font(px, bold); }, pixelsPerUnit);
  // Without a scale to the screen there is nothing sensible to draw; the caret still gets its place.
  const detail::TextLayout layout =
      detail::LayOutText(pixelsPerUnit > 0.f ? runs : std::vector<TextRun>{}, boxSize, align, fonts);

  // Box units (x right, y down from the top-left) onto the quad.
  const auto& c = q.corners;  // bottom-left, top-left, top-right, bottom-right
  // Follows the quad's own edges, so text turns and tilts with it. A point outside the box simply
  // lands beyond the edge.
  const auto at = [&](float x, float y) {
    const float u = x / boxW, v = y / boxH;
    return c[1] + (c[2] - c[1]) * u + (c[0] - c[1]) * v;
  };
  for (const detail::PlacedLine& line : layout.lines) {
    for (const detail::PlacedText& p : line.pieces) {
      const TextRun& run = runs[p.run];
      // Asks for the pixel size the layout measured with, so the texture is as wide as the place
      // kept for it.
      const Texture* t = m.TextTexture(p.text, TtfMetrics::PixelSize(run, pixelsPerUnit), run.bold);
      if (!t) continue;
      // Box units per texture pixel, including the layout's own scale: 40 pixels at a unit of 0.5
      // and a scale of 1 take 20 units.
      const float unit = TtfMetrics::Unit(run, pixelsPerUnit) * layout.scale;
      const float w = static_cast<float>(t->w) * unit, h = static_cast<float>(t->h) * unit;
      const Quad glyphs{{at(p.x, p.top + h), at(p.x, p.top), at(p.x + w, p.top), at(p.x + w, p.top + h)}, q.world};
      m.DrawQuadFlat(glyphs, run.color, t->id, {}, {0.f, 0.f, 1.f, 1.f});
    }
  }
  // In box units, not screen pixels; CanvasDrawer places the caret from it.
  return layout.end;
}

// Takes its size from the last BeginFrame and fails before the first one. It reads the framebuffer
// as it is now, so the frame must be drawn already.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = _impl->width;
  height = _impl->height;
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  rgba.resize(flipped.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL hands over the bottom row first, while rgba is to start with the top one.
  for (int y = 0; y < height; ++y)
    std::copy_n(flipped.data() + (height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
  return true;
}

bool GlRenderer::SavePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
  // SDL would read width * height * 4 bytes whatever the vector holds, so a shorter one is
  // refused.
  if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  // The surface borrows the pixels without copying them: rgba must outlive it, and freeing the
  // surface leaves them alone. The cast is there because SDL takes a pointer to non-const data.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
