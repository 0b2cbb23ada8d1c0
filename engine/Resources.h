#pragma once
// Built-in resources, loaded by folder and name from the resource folder. A name is a path below
// the root without extension ("Mtls/body", "Characters/char15"); each kind has its file ending:
//   text .txt, bytes .bytes (or the exact name), texture .png, material .json, model .glb,
//   sprite atlas .json + .png.
// Loaded resources are shared while referenced; ReleaseUnused frees what nothing else holds.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace engine {

// A model from a glTF binary: a node tree with meshes and skins.
struct ModelNode {
    std::string name;
    int parent = -1;  // index into nodes, -1 = root
    Vec3 position{0.0f};
    Quat rotation = Identity();
    Vec3 scale{1.0f};
    int mesh = -1;  // index into meshes
    int skin = -1;  // index into skins
};

struct ModelSkin {
    std::vector<int> joints;  // node indices, in the order the vertex joint indices use
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<ModelSkin> skins;
    // Node by name, -1 if absent.
    int FindNode(const std::string& name) const;
    // Mesh of the node with this name, or nullptr.
    std::shared_ptr<Mesh> MeshOf(const std::string& nodeName) const;
};

struct SpriteRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, y from the top
};

struct SpriteAtlas {
    std::shared_ptr<Texture> texture;
    std::map<std::string, SpriteRect> sprites;
    bool Has(const std::string& name) const { return sprites.count(name) != 0; }
};

class Resources {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // The folders a resource root may be in, relative to the running program, first choice first
    // (build/resources beside the program, share/zendra/resources when installed).
    static std::vector<std::string> RootCandidates(const std::string& executablePath);
    // The first candidate that is a folder, else the first candidate.
    static std::string LocateRoot(const std::string& executablePath);

    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& name);
    static std::shared_ptr<Texture> LoadTexture(const std::string& name);
    static std::shared_ptr<Material> LoadMaterial(const std::string& name);
    static std::shared_ptr<Model> LoadModel(const std::string& name);
    static std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& name);
    // Names (without extension) of the files in a resource folder with the given ending.
    static std::vector<std::string> List(const std::string& folder, const std::string& ending);

    // Frees every cached resource that nothing outside the cache holds; returns how many.
    static int ReleaseUnused();
    static void ClearCache();
    static size_t CachedCount();
};

// Parses a glTF 2.0 binary (.glb) into a model; nothing on damaged input (`error` says why).
std::shared_ptr<Model> ParseGlb(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
// Decodes an image file's bytes into a texture with point filtering off.
std::shared_ptr<Texture> TextureFromBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

}  // namespace engine
