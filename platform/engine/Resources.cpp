/*
 * Turns resource paths without extensions into loaded objects. A path is normalised, matched to a
 * file by trying the extensions registered for the requested type, checked to lie under the root
 * once links are followed, then handed to a loader, to an asset factory plus field reader, or to
 * the template reader. One static state holds the registrations and the caches: shared pointers
 * for resources, weak references for templates. A type has to be registered before it is loaded.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/detail/TemplateIO.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Extensions are tried in order, so for TextAsset a ".txt" file wins over a ".json" file at the
// same path.
struct Kind {
  std::string name;
  std::vector<std::string> extensions;
  Resources::Loader loader;
};

// make builds an asset with default values, which ReadAssetFile then fills from the file.
struct AssetType {
  std::string name;
  std::function<std::shared_ptr<ScriptableAsset>()> make;
};

// ClearCache empties cache, templates, realFolders and found; the registrations in kinds and
// assets stay.
struct State {
  std::string root = "resources";
  std::unordered_map<std::type_index, Kind> kinds;
  std::unordered_map<std::type_index, AssetType> assets;
  // Kind names must differ between types: two types sharing a name would find each other's entries
  // here.
  std::map<std::string, std::shared_ptr<Resource>> cache;  // "kind|path"
  std::map<std::string, Ref<GameObject>> templates;        // empty once the template was destroyed
  // Folders as the file system resolves them (links followed), filled as lookups meet them; a lookup resolves
  // each folder's links once instead of every path component of every file again.
  std::unordered_map<std::string, fs::path> realFolders;
  // Paths a lookup found, until the root changes or the cache is cleared: every template field naming a
  // resource checks it exists, and the same few materials and sprites are named hundreds of times.
  std::unordered_set<std::string> found;
  bool builtIns = false;
};

const std::vector<std::string> kTemplateExt = {".template.json"};
const std::vector<std::string> kCompoundJson = {".template.json", ".scene.json", ".asset.json"};

bool EndsWith(const std::string& s, const std::string& suffix) {
  // The size test comes first: for a shorter s the subtraction would wrap to a huge offset and
  // compare would throw.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

State& S() {
  static State s;
  // Runs before any caller gets the state, so a later registration for TextAsset replaces this
  // entry instead of being overwritten by it.
  if (!s.builtIns) {
    s.builtIns = true;
    s.kinds[typeid(TextAsset)] = Kind{"TextAsset", {".txt", ".json"}, [](const std::string& file, const std::string&) {
                                        auto t = std::make_shared<TextAsset>();
                                        if (!detail::ReadFile(file, t->text)) return std::shared_ptr<Resource>();
                                        return std::static_pointer_cast<Resource>(t);
                                      }};
  }
  return s;
}

// The extension of file among exts (TextAsset's ".json" never claims a compound kind).
const std::string* MatchExtension(const std::string& file, const std::vector<std::string>& exts) {
  for (const auto& e : exts) {
    if (!EndsWith(file, e)) continue;
    // With {".txt", ".json"}, "FR.json" matches ".json", but "Intro.scene.json" also ends in a
    // compound extension and gives null. The returned pointer points into exts and lives no longer
    // than it.
    if (e == ".json")
      for (const auto& c : kCompoundJson)
        if (EndsWith(file, c)) return nullptr;
    return &e;
  }
  return nullptr;
}

// Looks among the kinds first, then the asset types, the same order LoadImpl uses to pick a
// loader. For an unregistered type it returns null and leaves kindName untouched.
const std::vector<std::string>* ExtensionsOf(std::type_index type, std::string* kindName) {
  State& s = S();
  if (auto it = s.kinds.find(type); it != s.kinds.end()) {
    if (kindName) *kindName = it->second.name;
    return &it->second.extensions;
  }
  static const std::vector<std::string> assetExt = {".asset.json"};
  if (auto it = s.assets.find(type); it != s.assets.end()) {
    if (kindName) *kindName = it->second.name;
    return &assetExt;
  }
  return nullptr;
}

// The real path of a folder, remembered until the root changes or the cache is cleared.
const fs::path& RealFolder(const fs::path& folder, std::error_code& ec) {
  static const fs::path kNone;
  auto& known = S().realFolders;
  const std::string key = fs::absolute(folder, ec).string();  // a relative folder follows the working folder
  if (ec) return kNone;
  if (auto it = known.find(key); it != known.end()) return it->second;
  fs::path real = fs::weakly_canonical(key, ec);
  // A failure is reported through ec and not remembered, so the next lookup tries again.
  if (ec) return kNone;
  // References into an unordered_map survive later insertions. Resolve relies on this: it holds
  // the root's entry while a second call may add another folder.
  return known.emplace(key, std::move(real)).first->second;
}

}  // namespace

std::string Resource::name() const {
  const auto slash = _path.rfind('/');
  return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

void Resources::SetRoot(const std::string& folder) {
  S().root = folder;
  // Entries are keyed by paths relative to the root, so old ones would answer for files of the new
  // folder.
  ClearCache();
}

const std::string& Resources::root() { return S().root; }

void Resources::RegisterKindImpl(std::type_index type, std::string kindName, std::vector<std::string> ext,
                                 Loader loader) {
  // Registering a type again replaces its loader, but resources already cached stay as they are.
  S().kinds[type] = Kind{std::move(kindName), std::move(ext), std::move(loader)};
}

void Resources::RegisterAssetTypeImpl(std::type_index type, std::string typeName,
                                      std::function<std::shared_ptr<ScriptableAsset>()> make) {
  S().assets[type] = AssetType{std::move(typeName), std::move(make)};
}

std::string Resources::Normalize(std::string_view path) {
  // Every path is read under the resources folder: one that is absolute, uses backslashes or NULs, or climbs
  // with ".." could reach past it, so it is refused rather than mended.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return {};
  std::string out;
  size_t pos = 0;
  // The <= lets a trailing slash end in one empty segment, which is skipped: "Maps//./Map0/"
  // becomes "Maps/Map0". A path made only of dots and slashes, such as "./", comes out empty,
  // which callers treat as refused.
  while (pos <= path.size()) {
    const size_t slash = path.find('/', pos);
    const std::string_view seg =
        path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (seg == "..") return {};
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return out;
}

namespace {
// The file behind a normalised path; empty when missing. `outside` is set when a file is there but a link takes it
// out of the resources folder.
std::string Resolve(const std::string& norm, const std::vector<std::string>& extensions, bool* outside) {
  if (norm.empty()) return {};
  std::error_code ec;
  for (const auto& ext : extensions) {
    // Appending the extension as text keeps dots in the name: "Map.v2" with ".txt" looks for
    // "Map.v2.txt".
    const fs::path candidate = fs::path(S().root) / (norm + ext);
    if (!fs::is_regular_file(candidate, ec)) continue;
    // A link may still point outside the folder.
    const fs::path& root = RealFolder(S().root, ec);
    if (ec) continue;
    fs::path real;
    // Only a file that is itself a link needs resolving in full; any other file lies in its
    // folder's real path, which RealFolder remembers.
    if (fs::is_symlink(fs::symlink_status(candidate, ec)))
      real = fs::weakly_canonical(candidate, ec);
    else if (const fs::path& folder = RealFolder(candidate.parent_path(), ec); !ec)
      real = folder / candidate.filename();
    if (ec) continue;
    // Compared by whole components: with root /app/resources, a link to /data/A.txt gives
    // "../../data/A.txt" and is refused, and so is a neighbour such as /app/resources2, which a
    // plain text prefix test would let through.
    const auto rel = real.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") {
      if (outside) *outside = true;
      // A later extension may still name a file inside the root.
      continue;
    }
    return candidate.string();
  }
  return {};
}
}  // namespace

std::string Resources::ResolveFile(std::string_view path, const std::vector<std::string>& extensions) {
  // Normalising twice changes nothing, so callers may pass a raw or an already normalised path.
  return Resolve(Normalize(path), extensions, nullptr);
}

bool Resources::LinkedOutside(std::string_view path) {
  State& s = S();
  const std::string norm = Normalize(path);
  bool outside = false;
  // The returned file is ignored here; only the flag matters, and the search stops once it is set.
  Resolve(norm, kCompoundJson, &outside);
  for (auto it = s.kinds.begin(); !outside && it != s.kinds.end(); ++it) Resolve(norm, it->second.extensions, &outside);
  return outside;
}

std::string Resources::MissingReason(std::string_view path) {
  return LinkedOutside(path) ? "leaves the resources folder through a link" : "could not be found";
}

bool Resources::ResolveAny(std::string_view path) {
  State& s = S();
  std::string norm = Normalize(path);
  if (norm.empty()) return false;
  // Only hits are remembered, so a file created after a miss is seen by the next call.
  if (s.found.count(norm)) return true;
  bool any = !ResolveFile(norm, kTemplateExt).empty() || !ResolveFile(norm, {".scene.json", ".asset.json"}).empty();
  for (auto it = s.kinds.begin(); !any && it != s.kinds.end(); ++it)
    any = !ResolveFile(norm, it->second.extensions).empty();
  if (any) s.found.insert(std::move(norm));
  return any;
}

std::shared_ptr<Resource> Resources::LoadImpl(std::type_index type, std::string_view path, bool logMissing) {
  State& s = S();
  std::string kindName;
  const auto* exts = ExtensionsOf(type, &kindName);
  if (!exts) {
    Log::Error("No resource kind is registered for '" + std::string(path) + "'");
    return nullptr;
  }
  const std::string norm = Normalize(path);
  if (norm.empty()) {
    Log::Error("Refused resource path '" + std::string(path) + "'");
    return nullptr;
  }
  const std::string key = kindName + "|" + norm;
  // The key holds the normalised path, so "Maps//Map0" and "Maps/Map0" share one object.
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  const std::string file = ResolveFile(norm, *exts);
  if (file.empty()) {
    // logMissing silences only this message; unregistered types, refused paths and failed loads
    // are logged regardless. Failures are not cached, so each new request tries the file again.
    if (logMissing) Log::Error("Resource '" + norm + "' (" + kindName + ") " + MissingReason(norm));
    return nullptr;
  }
  std::shared_ptr<Resource> res;
  if (auto it = s.kinds.find(type); it != s.kinds.end()) {
    res = it->second.loader(file, norm);
  } else if (auto at = s.assets.find(type); at != s.assets.end()) {
    auto asset = at->second.make();
    // An asset whose file fails to read is dropped, so a half-filled one never reaches the cache.
    if (detail::ReadAssetFile(file, at->second.name, *asset)) res = asset;
  }
  if (!res) {
    Log::Error(file + ": could not be loaded as " + kindName);
    return nullptr;
  }
  // Set only after the loader has returned, which is why the loader receives the path as an
  // argument.
  res->_path = norm;
  s.cache[key] = res;
  return res;
}

namespace {
// Every file under folder (whole path components) whose extension is one of exts, as (resource path, file), sorted.
std::vector<std::pair<std::string, std::string>> ListFiles(std::string_view folder,
                                                           const std::vector<std::string>& exts) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string norm;
  // These three spellings mean the whole root. They are caught first because Normalize returns
  // empty for them, which would read as a refusal.
  if (!folder.empty() && folder != "." && folder != "/") {
    norm = Resources::Normalize(folder);
    if (norm.empty()) {
      Log::Error("Refused resource folder '" + std::string(folder) + "'");
      return out;
    }
  }
  std::error_code ec;
  const fs::path base = fs::path(Resources::root()) / norm;
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // A link to a file counts as a regular file here; the check that it stays inside the root
    // comes when the path is loaded.
    if (!it->is_regular_file(ec)) continue;
    const std::string file = it->path().string();
    const std::string* ext = MatchExtension(file, exts);
    if (!ext) continue;
    // With root "resources", "resources/Maps/Map0.template.json" becomes "Maps/Map0.template.json"
    // and, less the 14 characters of the extension, "Maps/Map0".
    std::string rel = fs::path(file).lexically_relative(fs::path(Resources::root())).generic_string();
    rel.resize(rel.size() - ext->size());
    out.emplace_back(rel, file);
  }
  // Directory order is unspecified, so sorting keeps results the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::pair<std::string, std::shared_ptr<Resource>>> Resources::LoadAllImpl(std::type_index type,
                                                                                      std::string_view folder) {
  std::vector<std::pair<std::string, std::shared_ptr<Resource>>> out;
  const auto* exts = ExtensionsOf(type, nullptr);
  if (!exts) return out;
  for (const auto& [path, file] : ListFiles(folder, *exts)) {
    // A file that fails to load is logged and left out without stopping the rest. Names are last
    // components only, so files in different subfolders can share one.
    if (auto r = LoadImpl(type, path, true)) out.emplace_back(r->name(), r);
  }
  return out;
}

bool Resources::ExistsImpl(std::type_index type, std::string_view path) {
  const auto* exts = ExtensionsOf(type, nullptr);
  return exts && !ResolveFile(path, *exts).empty();
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  State& s = S();
  const std::string norm = Normalize(path);
  if (norm.empty()) {
    Log::Error("Refused resource path '" + std::string(path) + "'");
    return nullptr;
  }
  // The cache does not keep templates alive, so an entry may outlast its object.
  if (auto it = s.templates.find(norm); it != s.templates.end()) {
    if (GameObject* cached = it->second.get()) return cached;
    s.templates.erase(it);  // destroyed since: load it again
  }
  const std::string file = ResolveFile(norm, kTemplateExt);
  if (file.empty()) {
    Log::Error("Resource '" + norm + "' (template) " + MissingReason(norm));
    return nullptr;
  }
  // Nothing is stored here: entries reach the map through CacheTemplate.
  return detail::LoadTemplateFile(file, norm);
}

std::vector<std::pair<std::string, GameObject*>> Resources::LoadAllTemplates(std::string_view folder) {
  std::vector<std::pair<std::string, GameObject*>> out;
  for (const auto& [path, file] : ListFiles(folder, kTemplateExt)) {
    if (GameObject* t = LoadTemplate(path)) {
      const auto slash = path.rfind('/');
      out.emplace_back(slash == std::string::npos ? path : path.substr(slash + 1), t);
    }
  }
  return out;
}

std::vector<GameObject*> Resources::LoadTemplateSeries(std::string_view prefix, int start) {
  std::vector<GameObject*> out;
  for (int i = start;; ++i) {
    const std::string path = std::string(prefix) + std::to_string(i);
    // Checked first so that the end of a series logs no error. With Map0, Map1 and Map3 present,
    // prefix "Map" from 0 yields two templates.
    if (!TemplateExists(path)) break;
    GameObject* t = LoadTemplate(path);
    if (!t) break;
    out.push_back(t);
  }
  return out;
}

bool Resources::TemplateExists(std::string_view path) {
  const auto& templates = S().templates;
  // A live cached template counts without a look at the disk; a destroyed one falls through to the
  // file check.
  if (auto it = templates.find(Normalize(path)); it != templates.end() && it->second) return true;
  return !ResolveFile(path, kTemplateExt).empty();
}

// The path must already be normalised, because lookups search by that form.
void Resources::CacheTemplate(const std::string& path, GameObject* root) {
  if (root)
    S().templates[path] = Ref<GameObject>(root);
  else
    S().templates.erase(path);
}

void Resources::UnloadUnusedAssets() {
  auto& cache = S().cache;
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 means the cache is the sole owner. A resource held by another cached one goes
    // in the same pass only if its holder sorts earlier; otherwise it waits for the next call.
    if (it->second.use_count() == 1)
      it = cache.erase(it);
    else
      ++it;
  }
}

// Resources that callers still hold stay valid, but the next load builds a new object. Templates
// are forgotten here, not destroyed.
void Resources::ClearCache() {
  S().cache.clear();
  S().templates.clear();
  S().realFolders.clear();
  S().found.clear();
}

}  // namespace platform
