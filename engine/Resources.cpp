/*
 * Turns resource names into shared objects: a name is joined to the root folder, the file is read
 * and decoded, and textures, materials, models and atlases are cached under that name. A later
 * request returns the same object, not a copy. Materials and atlases get their pictures through
 * the texture loader, so one texture may be held by its own cache entry and by several owners. A
 * failed load returns null and is not cached, so the next request reads the disk again. Set the
 * root first: changing it empties the caches, because the same names then stand for other files.
 */
#include "engine/Resources.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Empty until SetRoot runs; resource paths and folder listings start from it.
std::string root;

// Keys are the names exactly as callers spell them, so two spellings of one file make two entries
// and two objects.
struct Cache {
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, std::shared_ptr<Model>> models;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
};
// A function's static, built at first use, so it is ready whichever file's initialisers run first.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string PathOf(const std::string& name, const std::string& ending) { return Files::Join(Resources::Root(), name + ending); }

// A use count of 1 means the map holds the last reference, so erasing the entry frees the object.
// erase() hands back the next iterator, since the erased one may not be advanced.
template <class Map>
int Release(Map& m) {
    int n = 0;
    for (auto it = m.begin(); it != m.end();) {
        if (it->second.use_count() == 1) {
            it = m.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

// Fewer than three entries give the fallback. Otherwise a missing or non-numeric channel stays 1:
// [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
Vec4 ColourFrom(const nlohmann::json& j, Vec4 fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    Vec4 c(1.0f);
    for (size_t i = 0; i < 4 && i < j.size(); ++i)
        if (j[i].is_number()) c[static_cast<int>(i)] = j[i].get<float>();
    return c;
}
}  // namespace

// Node names may repeat; the lowest index wins.
int Model::FindNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Null covers both an absent node and a node without a mesh. A mesh index of 0 or more is used as
// it stands, so it must lie within meshes.
std::shared_ptr<Mesh> Model::MeshOf(const std::string& nodeName) const {
    int n = FindNode(nodeName);
    if (n < 0 || nodes[static_cast<size_t>(n)].mesh < 0) return nullptr;
    return meshes[static_cast<size_t>(nodes[static_cast<size_t>(n)].mesh)];
}

void Resources::SetRoot(const std::string& folder) {
    // Made canonical once: the file:// addresses of the help pages are built from it, and an
    // opener rightly refuses any address with ".." or a relative path.
    std::error_code ec;
    // If the path cannot be resolved, the folder is kept as given.
    std::string canonical = folder;
    if (!folder.empty()) {
        const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
        if (!ec) canonical = p.string();
    }
    // Compared in resolved form, so naming the current folder by another route keeps the cache.
    if (canonical != root) ClearCache();
    root = canonical;
}

const std::string& Resources::Root() { return root; }

std::vector<std::string> Resources::RootCandidates(const std::string& executablePath) {
    // The program's own file, not argv[0]: started through PATH or a link, argv[0] names no folder.
    std::string exe = executablePath;
    // Where /proc is absent the link cannot be read, and the caller's path is used instead.
    std::error_code ec;
    if (auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !ec) exe = self.string();
    // Keeps the trailing slash. Without any slash, npos + 1 wraps to 0 and dir is empty, which
    // makes the candidates relative to the working directory.
    const std::string dir = exe.substr(0, exe.find_last_of('/') + 1);
    std::vector<std::string> out;
    // The ".." parts are folded as text without touching the disk, so folders that do not exist
    // work too: "/opt/app/bin/" with "../resources" gives "/opt/app/resources".
    for (const char* rel : {"resources", "../share/zendra/resources", "../resources", "../../resources"})
        out.push_back(std::filesystem::path(dir + rel).lexically_normal().string());
    return out;
}

// The candidate list has fixed entries, so front() is valid even when no folder exists; callers
// may therefore get a path that is not there.
std::string Resources::LocateRoot(const std::string& executablePath) {
    const auto candidates = RootCandidates(executablePath);
    for (const auto& candidate : candidates)
        if (Files::IsDirectory(candidate)) return candidate;
    return candidates.front();
}

// The ".txt" file wins over one with the exact name, so a name that already has its ending is
// found at the second try. Text and bytes are read anew at each call, not cached.
std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (auto t = Files::ReadText(PathOf(name, ".txt"))) return t;
    return Files::ReadText(PathOf(name, ""));
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& name) {
    if (auto b = Files::ReadAll(PathOf(name, ".bytes"))) return b;
    return Files::ReadAll(PathOf(name, ""));
}

// The texture is made at the decoded size, then takes over the pixel buffer by move. Naming and
// caching are left to LoadTexture.
std::shared_ptr<Texture> TextureFromBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    auto img = ImageCodec::Decode(bytes, error);
    if (!img) return nullptr;
    auto tex = std::make_shared<Texture>(img->width, img->height);
    tex->mutablePixels() = std::move(img->rgba);
    return tex;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& name) {
    auto& cache = TheCache().textures;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // A ".png" hides a ".jpg" of the same name. A missing file returns null silently; only a file
    // that fails to decode is logged.
    auto bytes = Files::ReadAll(PathOf(name, ".png"));
    if (!bytes) bytes = Files::ReadAll(PathOf(name, ".jpg"));
    if (!bytes) return nullptr;
    std::string error;
    auto tex = TextureFromBytes(*bytes, &error);
    if (!tex) {
        Log::Dev("texture " + name + ": " + error);
        return nullptr;
    }
    // "Mtls/body" becomes "body"; without a slash npos + 1 is 0 and the whole name stays.
    tex->name = name.substr(name.find_last_of('/') + 1);
    cache[name] = tex;
    return tex;
}

std::shared_ptr<Material> Resources::LoadMaterial(const std::string& name) {
    auto& cache = TheCache().materials;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto text = Files::ReadText(PathOf(name, ".json"));
    if (!text) return nullptr;
    // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Dev("material " + name + ": not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = name.substr(name.find_last_of('/') + 1);
    // Resource materials say "lit" or "unlit" and how alpha is used; the renderer's kinds follow.
    std::string shader = j.value("shader", std::string("lit"));
    std::string transparency = j.value("transparency", std::string("opaque"));
    // A missing colour arrives as null, which is no array, and so becomes white.
    m->color = ColourFrom(j.value("color", nlohmann::json()), Vec4(1.0f));
    m->twoSided = j.value("twoSided", false);
    // Any shader word but "unlit" counts as lit. Unlit heeds only "blend", so an unlit cutout is
    // plain "unlit". For lit materials transparency outranks two sides: a two-sided cutout gets
    // "cutout", with the twoSided flag still set.
    if (shader == "unlit")
        m->shader = transparency == "blend" ? "ghost" : "unlit";
    else if (transparency == "blend")
        m->shader = "transparent";
    else if (transparency == "cutout")
        m->shader = "cutout";
    else
        m->shader = m->twoSided ? "twoSided" : "opaque";
    std::string texName = j.value("mainTexture", std::string());
    if (!texName.empty()) {
        // A missing texture is logged, but the material is still returned and cached without it.
        m->mainTexture = LoadTexture(texName);
        if (!m->mainTexture) Log::Dev("material " + name + ": texture " + texName + " missing");
    }
    // The position in the array picks the face, up to six; entries that are not strings are
    // skipped but still use up their position.
    if (j.contains("faces") && j["faces"].is_array()) {
        for (size_t i = 0; i < 6 && i < j["faces"].size(); ++i)
            if (j["faces"][i].is_string()) m->faces[i] = LoadTexture(j["faces"][i].get<std::string>());
    }
    // The filter is set on the shared texture, so other users of that picture see it too. A false
    // "pointFilter" leaves the mode as it was.
    if (m->mainTexture && j.value("pointFilter", true)) m->mainTexture->filterMode = FilterMode::Point;
    cache[name] = m;
    return m;
}

std::shared_ptr<Model> Resources::LoadModel(const std::string& name) {
    auto& cache = TheCache().models;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto bytes = Files::ReadAll(PathOf(name, ".glb"));
    if (!bytes) return nullptr;
    std::string error;
    auto model = ParseGlb(*bytes, &error);
    if (!model) {
        Log::Dev("model " + name + ": " + error);
        return nullptr;
    }
    // Holders share this model and its meshes, so an edit through one shows in all.
    cache[name] = model;
    return model;
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(const std::string& name) {
    auto& cache = TheCache().atlases;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto text = Files::ReadText(PathOf(name, ".json"));
    if (!text) return nullptr;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Dev("atlas " + name + ": not a JSON object");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    // "image" is the picture's file name beside the index.
    std::string image = j.value("image", std::string());
    // Keeps the slash: "ui/icons" gives "ui/", and a name without a slash gives an empty folder.
    std::string folder = name.substr(0, name.find_last_of('/') + 1);
    // LoadTexture adds the ending itself, so "icons.png" is cut to "icons"; otherwise
    // "icons.png.png" would be sought.
    if (image.size() > 4 && image.compare(image.size() - 4, 4, ".png") == 0) image.resize(image.size() - 4);
    // With no "image" the picture shares the index's name.
    atlas->texture = LoadTexture(image.empty() ? name : folder + image);
    if (!atlas->texture) {
        Log::Dev("atlas " + name + ": texture missing");
        return nullptr;
    }
    atlas->texture->filterMode = FilterMode::Point;
    if (j.contains("sprites") && j["sprites"].is_object()) {
        for (auto& [key, r] : j["sprites"].items()) {
            // value() throws on anything but an object, so other entries are passed over. Absent
            // numbers become 0.
            if (!r.is_object()) continue;
            SpriteRect rect{r.value("x", 0), r.value("y", 0), r.value("w", 0), r.value("h", 0)};
            atlas->sprites[key] = rect;
        }
    }
    cache[name] = atlas;
    return atlas;
}

// Cuts the ending by length, so each listed file name must be at least as long as the ending.
std::vector<std::string> Resources::List(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    for (auto& f : Files::List(Files::Join(root, folder), ending)) names.push_back(f.substr(0, f.size() - ending.size()));
    return names;
}

// An unused atlas with its texture counts as 2: erasing the atlas drops the texture's use count
// from 2 to 1, and the last pass then frees it.
int Resources::ReleaseUnused() {
    auto& c = TheCache();
    // Atlases and materials hold textures: release them first so their textures can go too.
    int n = Release(c.atlases) + Release(c.materials) + Release(c.models);
    return n + Release(c.textures);
}

// Objects still held elsewhere live on, but the next load of the same name makes a new one.
void Resources::ClearCache() {
    auto& c = TheCache();
    c.textures.clear();
    c.materials.clear();
    c.models.clear();
    c.atlases.clear();
}

// Counts entries, so a material and its texture make two.
size_t Resources::CachedCount() {
    auto& c = TheCache();
    return c.textures.size() + c.materials.size() + c.models.size() + c.atlases.size();
}

}  // namespace engine
