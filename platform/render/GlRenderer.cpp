#include "platform/render/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace platform {
namespace {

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

// Flat and textured geometry: lines, billboards and everything on the screen.
const char* kFlatVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

const char* kFlatFs = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uFill;
uniform float uFillAmount;
out vec4 oColor;
void main() {
  if (uFill == 1 && vUv.x > uFillAmount) discard;
  if (uFill == 2 && (1.0 - vUv.y) > uFillAmount) discard;
  if (uFill == 3) {
    vec2 d = vUv - vec2(0.5);
    float a = atan(d.x, -d.y);
    if (a < 0.0) a += 6.2831853;
    if (a > uFillAmount * 6.2831853) discard;
  }
  vec4 c = uColor;
  if (uTextured == 1) c *= texture(uTex, vUv);
  if (c.a <= 0.001) discard;
  oColor = c;
})";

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
  if (!f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024];
    glGetProgramInfoLog(p, sizeof(buf), nullptr, buf);
    error = std::string("program: ") + buf;
    return 0;
  }
  return p;
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  uint64_t version = ~0ull;
  int64_t lastFrame = 0;
};

struct Texture {
  GLuint id = 0;
  int w = 0, h = 0;
  int64_t lastFrame = 0;
};

struct FlatVertex {
  float x, y, z, u, v;
};

}  // namespace

struct GlRenderer::Impl {
  GLuint meshProgram = 0, flatProgram = 0;
  GLuint flatVao = 0, flatVbo = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::map<std::string, Texture> images;
  std::map<std::tuple<std::string, int, bool, uint32_t>, Texture> texts;
  TTF_Font* fonts[2][4] = {};  // [bold][size bucket]
  int width = 0, height = 0;
  int64_t frame = 0;
  Matrix4 view{1.f}, projection{1.f}, viewProjection{1.f};
  Vector3 cameraPosition{0.f};
  Vector3 light = glm::normalize(Vector3(-0.4f, -1.f, 0.3f));

  void DrawFlat(const std::vector<FlatVertex>& verts, GLenum mode, const Matrix4& mvp, const Color& c, GLuint tex,
                FillMode fill = FillMode::None, float fillAmount = 1.f) {
    if (verts.empty()) return;
    glUseProgram(flatProgram);
    glUniformMatrix4fv(glGetUniformLocation(flatProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4f(glGetUniformLocation(flatProgram, "uColor"), c.r, c.g, c.b, c.a);
    glUniform1i(glGetUniformLocation(flatProgram, "uTextured"), tex ? 1 : 0);
    glUniform1i(glGetUniformLocation(flatProgram, "uFill"), static_cast<int>(fill));
    glUniform1f(glGetUniformLocation(flatProgram, "uFillAmount"), fillAmount);
    glUniform1i(glGetUniformLocation(flatProgram, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FlatVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(verts.size()));
  }

  Matrix4 ScreenProjection() const {
    return glm::ortho(0.f, static_cast<float>(width), static_cast<float>(height), 0.f, -1.f, 1.f);
  }

  static std::vector<FlatVertex> Quad(const ScreenRect& r, float rotationDegrees) {
    const Vector2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float a = -rotationDegrees * Mathf::Deg2Rad;  // screen y points down
    const float cs = std::cos(a), sn = std::sin(a);
    auto P = [&](float dx, float dy, float u, float v) {
      return FlatVertex{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, 0.f, u, v};
    };
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    return {P(-hw, -hh, 0, 0), P(hw, -hh, 1, 0), P(hw, hh, 1, 1), P(-hw, -hh, 0, 0), P(hw, hh, 1, 1), P(-hw, hh, 0, 1)};
  }

  TTF_Font* Font(float px, bool bold) {
    const int sizes[4] = {16, 28, 48, 80};
    int bucket = 3;
    for (int i = 0; i < 4; ++i)
      if (px <= static_cast<float>(sizes[i])) {
        bucket = i;
        break;
      }
    TTF_Font*& f = fonts[bold ? 1 : 0][bucket];
    if (!f) {
      const std::string file = GlRenderer::FontFile(bold);
      if (!file.empty()) f = TTF_OpenFont(file.c_str(), sizes[bucket]);
    }
    return f;
  }

  static GLuint Upload(SDL_Surface* src, int& w, int& h) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->w, s->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, s->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return id;
  }

  // Frees uploads that were not drawn for a while (procedural meshes change every frame).
  void Sweep() {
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
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastFrame > 120) {
        glDeleteTextures(1, &it->second.id);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }
};

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  for (auto& [k, m] : _impl->meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [k, t] : _impl->images) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : _impl->texts) glDeleteTextures(1, &t.id);
  for (auto& row : _impl->fonts)
    for (TTF_Font* f : row)
      if (f) TTF_CloseFont(f);
  if (_impl->flatVao) glDeleteVertexArrays(1, &_impl->flatVao);
  if (_impl->flatVbo) glDeleteBuffers(1, &_impl->flatVbo);
  if (_impl->meshProgram) glDeleteProgram(_impl->meshProgram);
  if (_impl->flatProgram) glDeleteProgram(_impl->flatProgram);
}

std::string GlRenderer::FontFile(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/"}) {
    const std::string f = std::string(dir) + name;
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) return f;
  }
  return {};
}

bool GlRenderer::Init(std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  _impl->meshProgram = Link(kMeshVs, kMeshFs, error);
  if (!_impl->meshProgram) return false;
  _impl->flatProgram = Link(kFlatVs, kFlatFs, error);
  if (!_impl->flatProgram) return false;
  glGenVertexArrays(1, &_impl->flatVao);
  glGenBuffers(1, &_impl->flatVbo);
  glBindVertexArray(_impl->flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, _impl->flatVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlRenderer::BeginFrame(int width, int height, const Color& clear) {
  Impl& m = *_impl;
  ++m.frame;
  if (m.frame % 60 == 0) m.Sweep();
  m.width = width;
  m.height = height;
  glViewport(0, 0, width, height);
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
  _impl->cameraPosition = cameraPosition;
}

void GlRenderer::DrawMesh(const MeshView& mesh, const Matrix4& model, const Color& color, bool lit) {
  Impl& m = *_impl;
  if (!mesh.positions || mesh.vertexCount == 0 || !mesh.indices || mesh.indexCount < 3) return;
  GpuMesh& g = m.meshes[mesh.key];
  g.lastFrame = m.frame;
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
        if (a >= mesh.vertexCount || b >= mesh.vertexCount || c >= mesh.vertexCount) continue;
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCount * sizeof(uint32_t)), mesh.indices,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    g.count = static_cast<GLsizei>(mesh.indexCount);
    g.version = mesh.version;
  }
  glUseProgram(m.meshProgram);
  const Matrix4 mvp = m.viewProjection * model;
  glUniformMatrix4fv(glGetUniformLocation(m.meshProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(glGetUniformLocation(m.meshProgram, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniform4f(glGetUniformLocation(m.meshProgram, "uColor"), color.r, color.g, color.b, color.a);
  glUniform3f(glGetUniformLocation(m.meshProgram, "uLight"), m.light.x, m.light.y, m.light.z);
  glUniform1i(glGetUniformLocation(m.meshProgram, "uLit"), lit ? 1 : 0);
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawLines(const std::vector<Vector3>& points, const Color& color, float width, bool loop) {
  Impl& m = *_impl;
  if (points.size() < 2) return;
  std::vector<FlatVertex> verts;
  const size_t segments = loop ? points.size() : points.size() - 1;
  const float half = std::max(width, 0.01f) * 0.5f;
  for (size_t i = 0; i < segments; ++i) {
    const Vector3 a = points[i], b = points[(i + 1) % points.size()];
    const Vector3 dir = b - a;
    Vector3 side = glm::cross(dir, m.cameraPosition - (a + b) * 0.5f);
    side = Normalized(side) * half;
    if (side == Vec3::zero) continue;
    verts.push_back({a.x - side.x, a.y - side.y, a.z - side.z, 0, 0});
    verts.push_back({a.x + side.x, a.y + side.y, a.z + side.z, 0, 1});
    verts.push_back({b.x + side.x, b.y + side.y, b.z + side.z, 1, 1});
    verts.push_back({a.x - side.x, a.y - side.y, a.z - side.z, 0, 0});
    verts.push_back({b.x + side.x, b.y + side.y, b.z + side.z, 1, 1});
    verts.push_back({b.x - side.x, b.y - side.y, b.z - side.z, 1, 0});
  }
  m.DrawFlat(verts, GL_TRIANGLES, m.viewProjection, color, 0);
}

void GlRenderer::DrawBillboard(const Vector3& p, float size, const Color& color) {
  Impl& m = *_impl;
  const Vector3 right{m.view[0][0], m.view[1][0], m.view[2][0]};
  const Vector3 up{m.view[0][1], m.view[1][1], m.view[2][1]};
  const Vector3 r = right * size * 0.5f, u = up * size * 0.5f;
  auto V = [](const Vector3& q, float s, float t) { return FlatVertex{q.x, q.y, q.z, s, t}; };
  std::vector<FlatVertex> verts = {V(p - r - u, 0, 0), V(p + r - u, 1, 0), V(p + r + u, 1, 1),
                                   V(p - r - u, 0, 0), V(p + r + u, 1, 1), V(p - r + u, 0, 1)};
  glDepthMask(GL_FALSE);
  m.DrawFlat(verts, GL_TRIANGLES, m.viewProjection, color, 0);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawRect(const ScreenRect& r, const Color& color, float rotationDegrees) {
  Impl& m = *_impl;
  glDisable(GL_DEPTH_TEST);
  m.DrawFlat(Impl::Quad(r, rotationDegrees), GL_TRIANGLES, m.ScreenProjection(), color, 0);
}

bool GlRenderer::DrawImage(const ScreenRect& r, const std::string& pngFile, const Color& tint, FillMode fill,
                           float fillAmount, float rotationDegrees) {
  Impl& m = *_impl;
  auto it = m.images.find(pngFile);
  if (it == m.images.end()) {
    Texture t;
    if (SDL_Surface* s = IMG_Load(pngFile.c_str())) {
      t.id = Impl::Upload(s, t.w, t.h);
      SDL_FreeSurface(s);
    } else {
      Log::Warning("Cannot load image '" + pngFile + "': " + IMG_GetError());
    }
    it = m.images.emplace(pngFile, t).first;
  }
  if (!it->second.id) return false;
  glDisable(GL_DEPTH_TEST);
  m.DrawFlat(Impl::Quad(r, rotationDegrees), GL_TRIANGLES, m.ScreenProjection(), tint, it->second.id, fill,
             Mathf::Clamp01(fillAmount));
  return true;
}

void GlRenderer::DrawText(const std::string& utf8, const ScreenRect& r, float pixelSize, const Color& color,
                          TextAlign align, bool bold) {
  Impl& m = *_impl;
  if (utf8.empty() || pixelSize <= 0.f) return;
  TTF_Font* font = m.Font(pixelSize, bold);
  if (!font) return;
  const auto key = std::make_tuple(utf8, TTF_FontHeight(font), bold, 0u);
  auto it = m.texts.find(key);
  if (it == m.texts.end()) {
    Texture t;
    const SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0)) {
      t.id = Impl::Upload(s, t.w, t.h);
      SDL_FreeSurface(s);
    }
    it = m.texts.emplace(key, t).first;
  }
  Texture& t = it->second;
  t.lastFrame = m.frame;
  if (!t.id) return;
  const float scale = pixelSize / static_cast<float>(TTF_FontHeight(font));
  float w = t.w * scale, h = t.h * scale;
  if (w > r.w && r.w > 0) {  // shrink long labels to fit their box
    h *= r.w / w;
    w = r.w;
  }
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - w) * 0.5f;
  if (align == TextAlign::Right) x = r.x + r.w - w;
  const float y = r.y + (r.h - h) * 0.5f;
  glDisable(GL_DEPTH_TEST);
  m.DrawFlat(Impl::Quad({x, y, w, h}, 0.f), GL_TRIANGLES, m.ScreenProjection(), color, t.id);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = _impl->width;
  height = _impl->height;
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  rgba.resize(flipped.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(flipped.data() + (height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
  return true;
}

bool GlRenderer::SavePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
