#pragma once
// Scene bundles: one room (a scene description and the textures and clips it
// names) in one file, checked whole before anything is made from it. No code
// travels in a bundle: objects are built by the piece kinds content
// registers, from typed settings.
//
//   auto bundle = engine::SceneBundle::Open(bytes, "room");   // null: refused, the check is logged
//   if (bundle && bundle->CheckSceneName("Room")) bundle->BuildObjects();
//
// File layout (little-endian; docs/ARCHITECTURE.md, "Scene bundles"):
//   "KLVB"  u32 version (1)  u32 manifest length  manifest (JSON)
//   entry bytes ...
//   32-byte SHA-256 of every byte before it
// The manifest: {"bundle": name, "scene": scene name, "entries": [{"name",
// "kind" ("scene" | "texture" | "clip"), "offset", "length", "sha256"}]}.
// The scene entry: {"objects": [{"name", "kind", "active", "position",
// "rotation" (Euler degrees), "scale", "settings": {...}}]}; settings are
// checked against the kind's fields; links name other objects of the scene.
//
// Open runs the checks in this order and stops at the first that fails,
// logging "[SceneBundle] <bundle>: check '<name>' failed: <why>": size,
// magic, version, file digest, manifest, entry count, entry name, entry
// bounds, entry overlap, entry digest, scene entry, depth, scene json,
// object count, kind, field, number, link, asset. CheckSceneName is the last
// check ("scene name"), made by the loader that knows the name it wants.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

enum class BundleFieldType { Number, Bool, Text, Vector3, Link, LinkList, Asset };

struct BundleFieldSpec {
    std::string name;
    BundleFieldType type;
    bool required = false;
};

struct BundleValue {
    BundleFieldType type = BundleFieldType::Number;
    double number = 0.0;
    bool flag = false;
    std::string text;                // Text, Link, Asset
    Vector3 vector;                  // Vector3
    std::vector<std::string> links;  // LinkList
};

struct BundleObject {
    std::string name;
    std::string kind;
    bool active = true;
    Vector3 position;
    Vector3 rotation;  // Euler degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::map<std::string, BundleValue> settings;

    const BundleValue* Find(const std::string& field) const;
    double Number(const std::string& field, double fallback) const;
    bool Flag(const std::string& field, bool fallback) const;
    Vector3 Vector(const std::string& field, const Vector3& fallback) const;
};

// Finds the piece a link names, among those built from the same bundle.
using BundleLinkLookup = std::function<GameObject*(const std::string& objectName)>;

// A piece kind content allows in bundles: its fields, how to build one under
// the object that carries its name, pose and active flag, and (optionally)
// how to connect it to the objects its links name.
struct BundleKind {
    std::vector<BundleFieldSpec> fields;
    std::function<GameObject*(const BundleObject& object, Transform* parent)> build;
    std::function<void(GameObject* built, const BundleObject& object, const BundleLinkLookup& find)> link;
};

struct BundleEntry {
    std::string name;
    std::string kind;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::string sha256;  // lower-case hex
};

class SceneBundle : public std::enable_shared_from_this<SceneBundle> {
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint64_t kMaxBytes = 64ull * 1024 * 1024;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxObjects = 4096;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxTextBytes = 256;

    // ---- the kinds content allows ----
    static void RegisterKind(const std::string& kind, BundleKind spec);
    static bool HasKind(const std::string& kind);

    // ---- reading ----
    // The verified bundle, or null with the failed check logged (and, when
    // `failedCheck` is given, its name stored there).
    static std::shared_ptr<SceneBundle> Open(const std::vector<std::uint8_t>& bytes, const std::string& sourceName,
                                             std::string* failedCheck = nullptr);

    // ---- writing (the pack tool and tests) ----
    // A bundle of one scene description and its assets, entries in the order given.
    static std::vector<std::uint8_t> Pack(const std::string& bundleName, const std::string& sceneName,
                                          const std::string& sceneJson,
                                          const std::vector<std::pair<BundleEntry, std::vector<std::uint8_t>>>& assets);
    // Header, the manifest text as given, the payload, and the trailing digest.
    static std::vector<std::uint8_t> Seal(const std::string& manifestJson, const std::vector<std::uint8_t>& payload);
    static std::string Sha256Hex(const std::uint8_t* data, std::size_t size);

    const std::string& name() const { return name_; }
    const std::string& sceneName() const { return sceneName_; }
    const std::vector<BundleEntry>& entries() const { return entries_; }
    const std::vector<BundleObject>& objects() const { return objects_; }
    // The bytes of an asset entry; null for an unknown name or after Unload.
    const std::vector<std::uint8_t>* AssetBytes(const std::string& entryName) const;
    bool isLoaded() const { return loaded_; }

    // The loader's last check: the bundle holds the scene it was asked for.
    bool CheckSceneName(const std::string& levelName) const;
    // Builds every object, in description order, into the scene under
    // construction: a holder named after the object with its pose, the piece
    // inside it; then connects links, then switches the holders on (or not).
    // Returns the holders.
    std::vector<GameObject*> BuildObjects() const;
    // Releases the bundle's bytes; objects already built from it stay.
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string name_;
    std::string sceneName_;
    std::vector<BundleEntry> entries_;
    std::vector<BundleObject> objects_;
    std::map<std::string, std::vector<std::uint8_t>> assets_;
    bool loaded_ = true;

    friend struct SceneBundleReader;
};

}  // namespace engine
