/*
 * Writes scene bundles to bytes, reads them back through a chain of checks, and builds game
 * objects from the result. Pack lays out a manifest and its entries and Seal adds the header and a
 * closing digest. Open runs Container over the bytes and then Scene over the description it found;
 * the first failed check is logged, named to the caller and ends the read. The kinds a scene uses
 * must be registered before Open, because Scene checks each object's settings against its kind.
 * BuildObjects calls the same kinds to create the pieces and then to link them.
 */
#include "engine/resources/SceneBundle.h"

// Index
//   1. The kind registry and object accessors
//   2. Digests and writing
//   3. Reading: the container checks
//   4. Reading: the scene description checks
//   5. Building the objects

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"

namespace engine {

namespace {
constexpr const char* LOG_TAG = "[SceneBundle] ";
constexpr char kMagic[4] = {'K', 'L', 'V', 'B'};
// Four bytes of magic, four of version and four of manifest length; the manifest text starts right
// after them.
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kDigestBytes = 32;
constexpr double kMaxMagnitude = 1e6;  // pieces store floats: bigger numbers are mistakes, not rooms

std::map<std::string, BundleKind>& Kinds() {
    // Created on first use, so kinds can be registered from static initialisers in other files
    // whatever order those run in.
    static std::map<std::string, BundleKind> kinds;
    return kinds;
}

// Lowest byte first whatever the machine's own order: 258 is written as 2, 1, 0, 0. GetU32 must
// mirror this.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t GetU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Sha256(const std::uint8_t* data, std::size_t size, std::uint8_t out[kDigestBytes]) {
    unsigned int len = 0;
    EVP_Digest(data, size, out, &len, EVP_sha256(), nullptr);
}

// The deepest nesting of arrays and objects, strings skipped; so a nesting
// bomb is refused before the parser recurses into it.
int JsonDepth(std::string_view text) {
    // For {"a":[1,{"b":2}]} the depth climbs 1, 2, 3 and falls back to 0, so the result is 3.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so the quote in \" does not end the string and
            // brackets after it are still read as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}
}  // namespace

// ---------------------------------------------------------------------------
// 1. The kind registry and object accessors
// ---------------------------------------------------------------------------

// Kinds are content, registered once per process like templates: they are not reset.
void SceneBundle::RegisterKind(const std::string& kind, BundleKind spec) { Kinds()[kind] = std::move(spec); }
bool SceneBundle::HasKind(const std::string& kind) { return Kinds().count(kind) != 0; }

// The pointer leads into this object's settings map, so it lasts as long as that entry does.
const BundleValue* BundleObject::Find(const std::string& field) const {
    auto it = settings.find(field);
    return it == settings.end() ? nullptr : &it->second;
}
// The fallback covers both a missing field and one stored with another type; Flag and Vector below
// follow the same rule.
double BundleObject::Number(const std::string& field, double fallback) const {
    const BundleValue* v = Find(field);
    return v && v->type == BundleFieldType::Number ? v->number : fallback;
}
bool BundleObject::Flag(const std::string& field, bool fallback) const {
    const BundleValue* v = Find(field);
    return v && v->type == BundleFieldType::Bool ? v->flag : fallback;
}
Vector3 BundleObject::Vector(const std::string& field, const Vector3& fallback) const {
    const BundleValue* v = Find(field);
    return v && v->type == BundleFieldType::Vector3 ? v->vector : fallback;
}

// ---------------------------------------------------------------------------
// 2. Digests and writing
// ---------------------------------------------------------------------------

std::string SceneBundle::Sha256Hex(const std::uint8_t* data, std::size_t size) {
    std::uint8_t digest[kDigestBytes];
    Sha256(data, size, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // High half first, then low half: the byte 175 becomes "af". Container compares this text
    // exactly, so a digest written in capitals would not match.
    for (std::uint8_t b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// The layout is magic, version, manifest length, manifest, payload, digest. The offsets inside the
// manifest must already be right, since they are not looked at here.
std::vector<std::uint8_t> SceneBundle::Seal(const std::string& manifestJson, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(manifestJson.size()));
    out.insert(out.end(), manifestJson.begin(), manifestJson.end());
    out.insert(out.end(), payload.begin(), payload.end());
    std::uint8_t digest[kDigestBytes];
    // Taken after everything else is in place, so it covers the header and manifest as well as the
    // payload. Any byte added later would make Container refuse the file.
    Sha256(out.data(), out.size(), digest);
    out.insert(out.end(), digest, digest + kDigestBytes);
    return out;
}

std::vector<std::uint8_t> SceneBundle::Pack(
    const std::string& bundleName, const std::string& sceneName, const std::string& sceneJson,
    const std::vector<std::pair<BundleEntry, std::vector<std::uint8_t>>>& assets) {
    // Holds pointers to the bytes to avoid copying each asset; they stay valid because sceneBytes
    // and the caller's list both outlive this vector.
    std::vector<std::pair<BundleEntry, const std::vector<std::uint8_t>*>> all;
    const std::vector<std::uint8_t> sceneBytes(sceneJson.begin(), sceneJson.end());
    // The scene description goes first and the assets follow in the caller's order. Only the name
    // and kind of a caller's entry are used; offset, length and digest are worked out below.
    all.push_back({BundleEntry{sceneName + ".scene.json", "scene", 0, 0, ""}, &sceneBytes});
    for (const auto& [entry, bytes] : assets) all.push_back({entry, &bytes});

    // Offsets depend on the manifest's length, which depends on the offsets: lay the
    // entries out against a manifest written with the same digits until it settles.
    std::size_t manifestSize = 0;
    std::string manifest;
    for (int pass = 0; pass < 8; ++pass) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        // Offsets count from the start of the file, not of the payload, and rest on the manifest
        // size found by the previous pass.
        std::uint64_t offset = kHeaderBytes + manifestSize;
        for (auto& [entry, bytes] : all) {
            entries.push_back({{"name", entry.name},
                               {"kind", entry.kind},
                               {"offset", offset},
                               {"length", bytes->size()},
                               {"sha256", Sha256Hex(bytes->data(), bytes->size())}});
            offset += bytes->size();
        }
        nlohmann::ordered_json m = {{"bundle", bundleName}, {"scene", sceneName}, {"entries", entries}};
        manifest = m.dump();
        // With one entry, say the first pass writes offset 12 and gets 300 bytes. The second
        // writes 312, one digit more, and gets 301. The third writes 313, gets 301 again and
        // stops, so the offsets agree with the manifest that carries them.
        if (manifest.size() == manifestSize) break;
        manifestSize = manifest.size();
    }
    std::vector<std::uint8_t> payload;
    // Must walk the entries in the same order as the layout loop, without gaps, or the offsets
    // would point at the wrong bytes.
    for (auto& [entry, bytes] : all) payload.insert(payload.end(), bytes->begin(), bytes->end());
    return Seal(manifest, payload);
}

// ---------------------------------------------------------------------------
// 3. Reading: the container checks
// ---------------------------------------------------------------------------

struct SceneBundleReader {
    // A reference to the caller's buffer, which has to outlive the reader and the scene text
    // viewed inside it.
    const std::vector<std::uint8_t>& bytes;
    std::string source;
    // The name of the check that failed; it stays empty while all is well.
    std::string failed;
    std::shared_ptr<SceneBundle> bundle = std::make_shared<SceneBundle>();

    // Returns false at all times, so a check can record, log and leave in a single return
    // statement.
    bool Fail(const char* check, const std::string& why) {
        failed = check;
        Log::Error(std::string(LOG_TAG) + source + ": check '" + check + "' failed: " + why);
        return false;
    }

    // Accepts relative names with forward slashes such as "walls/brick.png". It refuses
    // "/brick.png", "walls//brick.png" and "../brick.png", along with backslashes and embedded
    // zero characters.
    static bool SafeName(const std::string& name) {
        if (name.empty() || name.size() > SceneBundle::kMaxTextBytes || name.front() == '/') return false;
        if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
        std::size_t at = 0;
        // The search may start exactly at the end of the name, so that "walls/" yields an empty
        // last part and is refused.
        while (at <= name.size()) {
            const std::size_t slash = name.find('/', at);
            const std::string part = name.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            if (part.empty() || part == "." || part == "..") return false;
            if (slash == std::string::npos) break;
            at = slash + 1;
        }
        return true;
    }

    // The checks run from the outside in: size, magic, version and file digest come before
    // anything in the manifest is parsed. A failure can leave the bundle half filled, and Open
    // then does not return it.
    bool Container(std::string_view& sceneText) {
        const std::size_t size = bytes.size();
        if (size > SceneBundle::kMaxBytes) return Fail("size", std::to_string(size) + " bytes is over the limit");
        // At least 44 bytes are needed, 12 of header and 32 of digest. The header reads and the
        // subtraction of the digest size below depend on this.
        if (size < kHeaderBytes + kDigestBytes) return Fail("size", "too short to be a bundle");
        if (std::memcmp(bytes.data(), kMagic, 4) != 0) return Fail("magic", "not a scene bundle");
        const std::uint32_t version = GetU32(bytes.data() + 4);
        if (version != SceneBundle::kVersion) return Fail("version", "version " + std::to_string(version) + " is not 1");
        std::uint8_t digest[kDigestBytes];
        // Covers everything but the digest itself, matching what Seal hashed.
        Sha256(bytes.data(), size - kDigestBytes, digest);
        if (std::memcmp(digest, bytes.data() + size - kDigestBytes, kDigestBytes) != 0)
            return Fail("file digest", "the bytes do not match their digest");
        // Widened to 64 bits so that adding the header size to a very large length cannot wrap
        // round and pass the test below.
        const std::uint64_t manifestLength = GetU32(bytes.data() + 8);
        const std::uint64_t dataEnd = size - kDigestBytes;
        if (kHeaderBytes + manifestLength > dataEnd) return Fail("manifest", "manifest runs past the end");
        const std::string_view manifestText(reinterpret_cast<const char*>(bytes.data()) + kHeaderBytes, manifestLength);
        // A manifest from Pack nests three deep: the object, its entries list, and each entry.
        if (JsonDepth(manifestText) > 4) return Fail("depth", "manifest nested too deep");
        // The last argument turns off parse exceptions; malformed text comes back as a discarded
        // value, tested next.
        nlohmann::json manifest = nlohmann::json::parse(manifestText, nullptr, false);
        if (manifest.is_discarded() || !manifest.is_object()) return Fail("manifest", "not a JSON object");
        // False for a missing key, a value that is not a string, or a text over the limit. It only
        // reports; the caller chooses which check to fail.
        auto text = [&](const nlohmann::json& j, const char* key, std::string& out) {
            auto it = j.find(key);
            if (it == j.end() || !it->is_string()) return false;
            out = it->get<std::string>();
            return out.size() <= SceneBundle::kMaxTextBytes;
        };
        if (!text(manifest, "bundle", bundle->name_) || !text(manifest, "scene", bundle->sceneName_))
            return Fail("manifest", "bundle and scene names are required texts");
        auto entries = manifest.find("entries");
        if (entries == manifest.end() || !entries->is_array()) return Fail("manifest", "entries must be a list");
        if (entries->empty() || entries->size() > SceneBundle::kMaxEntries)
            return Fail("entry count", std::to_string(entries->size()) + " entries");

        const std::uint64_t dataStart = kHeaderBytes + manifestLength;
        for (const auto& e : *entries) {
            BundleEntry entry;
            if (!e.is_object() || !text(e, "name", entry.name) || !text(e, "kind", entry.kind) ||
                !text(e, "sha256", entry.sha256) || !e.contains("offset") || !e["offset"].is_number_unsigned() ||
                !e.contains("length") || !e["length"].is_number_unsigned())
                return Fail("manifest", "an entry needs name, kind, offset, length and sha256");
            // Both numbers were tested as unsigned above, so negative and fractional values never
            // reach these conversions.
            entry.offset = e["offset"].get<std::uint64_t>();
            entry.length = e["length"].get<std::uint64_t>();
            if (!SafeName(entry.name)) return Fail("entry name", "'" + entry.name + "' is not a plain relative name");
            if (entry.kind != "scene" && entry.kind != "texture" && entry.kind != "clip")
                return Fail("entry name", "'" + entry.name + "' has unknown kind '" + entry.kind + "'");
            // Comparing the length with the room left avoids adding two numbers that could
            // overflow. With the area running from 112 to 200, offset 150 takes length 50 but not
            // 51. The tests must stay in this order, as the subtraction needs an offset no greater
            // than dataEnd.
            if (entry.offset < dataStart || entry.offset > dataEnd || entry.length > dataEnd - entry.offset)
                return Fail("entry bounds", "'" + entry.name + "' lies outside the entry area");
            for (const BundleEntry& other : bundle->entries_) {
                if (other.name == entry.name) return Fail("entry name", "'" + entry.name + "' appears twice");
                // The end is exclusive, so an entry over 100 to 150 and another starting at 150
                // are apart. The sums cannot overflow because both entries have passed the bounds
                // test.
                const bool apart = entry.offset + entry.length <= other.offset || other.offset + other.length <= entry.offset;
                // An empty entry holds no bytes, so it may sit anywhere in the area, even inside
                // another entry's range.
                if (!apart && entry.length > 0 && other.length > 0)
                    return Fail("entry overlap", "'" + entry.name + "' overlaps '" + other.name + "'");
            }
            bundle->entries_.push_back(std::move(entry));
        }
        // Points into entries_, which no longer grows from here on, so the pointer stays valid.
        const BundleEntry* scene = nullptr;
        for (const BundleEntry& entry : bundle->entries_) {
            // Runs after the bounds checks, which guarantee that the hashed range lies inside the
            // buffer.
            if (SceneBundle::Sha256Hex(bytes.data() + entry.offset, entry.length) != entry.sha256)
                return Fail("entry digest", "'" + entry.name + "' does not match its digest");
            if (entry.kind == "scene") {
                if (scene) return Fail("scene entry", "more than one scene description");
                scene = &entry;
            }
        }
        if (!scene) return Fail("scene entry", "no scene description");
        // A view, not a copy: Scene must read it while the caller's buffer still exists.
        sceneText = std::string_view(reinterpret_cast<const char*>(bytes.data()) + scene->offset, scene->length);
        // Assets are copied out, so the bundle no longer needs the buffer once it is open. Scene
        // also uses these names to resolve asset fields, which is why it runs after Container.
        for (const BundleEntry& entry : bundle->entries_)
            if (entry.kind != "scene")
                bundle->assets_[entry.name].assign(bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset),
                                                   bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset + entry.length));
        return true;
    }

    // -----------------------------------------------------------------------
    // 4. Reading: the scene description checks
    // -----------------------------------------------------------------------

    bool Finite(const nlohmann::json& j, double& out) {
        // A wrong type and a number that is not finite both give false here, so the callers test
        // the type first to report "field" for one and "number" for the other.
        if (!j.is_number()) return false;
        out = j.get<double>();
        return std::isfinite(out);
    }

    bool ReadVector(const nlohmann::json& j, Vector3& out, const std::string& what) {
        if (!j.is_array() || j.size() != 3) return Fail("field", what + " must be a list of three numbers");
        double v[3];
        for (int i = 0; i < 3; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number()) return Fail("field", what + " must be a list of three numbers");
            if (!Finite(j[static_cast<std::size_t>(i)], v[i])) return Fail("number", what + " is not finite");
            // The limit itself is allowed: 1000000 passes and 1000000.5 does not. The test is made
            // on the double, before narrowing to float could round the value.
            if (std::fabs(v[i]) > kMaxMagnitude) return Fail("number", what + " is out of range");
        }
        out = Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
        return true;
    }

    // The kind's spec decides the type, not the JSON, so a number given for a Text field is
    // refused rather than converted. Only the member that goes with the type is filled.
    bool ReadValue(const nlohmann::json& j, const BundleFieldSpec& spec, BundleValue& out, const std::string& what) {
        out.type = spec.type;
        switch (spec.type) {
            case BundleFieldType::Number:
                if (!j.is_number()) return Fail("field", what + " must be a number");
                if (!Finite(j, out.number)) return Fail("number", what + " is not finite");
                if (std::fabs(out.number) > kMaxMagnitude) return Fail("number", what + " is out of range");
                return true;
            case BundleFieldType::Bool:
                if (!j.is_boolean()) return Fail("field", what + " must be true or false");
                out.flag = j.get<bool>();
                return true;
            case BundleFieldType::Text:
            case BundleFieldType::Link:
            case BundleFieldType::Asset:
                if (!j.is_string() || j.get_ref<const std::string&>().size() > SceneBundle::kMaxTextBytes)
                    return Fail("field", what + " must be a short text");
                // Links and asset names are stored as plain text here. Whether they name anything
                // is settled at the end of Scene, when all objects are known.
                out.text = j.get<std::string>();
                return true;
            case BundleFieldType::Vector3:
                return ReadVector(j, out.vector, what);
            case BundleFieldType::LinkList:
                if (!j.is_array() || j.size() > SceneBundle::kMaxObjects) return Fail("field", what + " must be a list of names");
                for (const auto& n : j) {
                    if (!n.is_string() || n.get_ref<const std::string&>().size() > SceneBundle::kMaxTextBytes)
                        return Fail("field", what + " must be a list of names");
                    out.links.push_back(n.get<std::string>());
                }
                return true;
        }
        return false;
    }

    // Reads the objects into the bundle in file order, then resolves the names between them. An
    // empty list is accepted and gives a bundle that builds nothing.
    bool Scene(std::string_view text) {
        if (JsonDepth(text) > SceneBundle::kMaxDepth) return Fail("depth", "scene description nested too deep");
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            return Fail("scene json", "the scene description must be an object with a list of objects");
        const auto& list = doc["objects"];
        if (list.size() > SceneBundle::kMaxObjects) return Fail("object count", std::to_string(list.size()) + " objects");
        for (const auto& o : list) {
            BundleObject obj;
            if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || !o.contains("kind") ||
                !o["kind"].is_string())
                return Fail("scene json", "every object needs a name and a kind");
            obj.name = o["name"].get<std::string>();
            obj.kind = o["kind"].get<std::string>();
            if (obj.name.empty() || obj.name.size() > SceneBundle::kMaxTextBytes)
                return Fail("scene json", "an object name must be a short, non-empty text");
            // Names have to be unique because links find their target by name, and BuildObjects
            // keeps one piece per name.
            for (const BundleObject& other : bundle->objects_)
                if (other.name == obj.name) return Fail("scene json", "object name '" + obj.name + "' appears twice");
            auto kind = Kinds().find(obj.kind);
            // Refusing unregistered kinds here is what lets BuildObjects look them up without a
            // test of its own.
            if (kind == Kinds().end()) return Fail("kind", "'" + obj.kind + "' of '" + obj.name + "' is not allowed");
            // Optional keys may come in any order, and one that is not listed below fails the
            // read, so a misspelt key is reported instead of being ignored.
            for (auto it = o.begin(); it != o.end(); ++it) {
                const std::string& key = it.key();
                if (key == "name" || key == "kind") continue;
                if (key == "active") {
                    if (!it->is_boolean()) return Fail("field", obj.name + ".active must be true or false");
                    obj.active = it->get<bool>();
                } else if (key == "position") {
                    if (!ReadVector(*it, obj.position, obj.name + ".position")) return false;
                } else if (key == "rotation") {
                    if (!ReadVector(*it, obj.rotation, obj.name + ".rotation")) return false;
                } else if (key == "scale") {
                    if (!ReadVector(*it, obj.scale, obj.name + ".scale")) return false;
                } else if (key == "settings") {
                    if (!it->is_object()) return Fail("field", obj.name + ".settings must be an object");
                    for (auto s = it->begin(); s != it->end(); ++s) {
                        const auto& fields = kind->second.fields;
                        // Settings are matched against the fields the kind declares; an undeclared
                        // one fails the read.
                        auto spec = std::find_if(fields.begin(), fields.end(),
                                                 [&](const BundleFieldSpec& f) { return f.name == s.key(); });
                        if (spec == fields.end())
                            return Fail("field", obj.name + "." + s.key() + " is not a field of " + obj.kind);
                        BundleValue value;
                        if (!ReadValue(*s, *spec, value, obj.name + "." + s.key())) return false;
                        obj.settings[s.key()] = std::move(value);
                    }
                } else {
                    return Fail("field", obj.name + "." + key + " is not an object field");
                }
            }
            for (const BundleFieldSpec& f : kind->second.fields)
                if (f.required && !obj.Find(f.name)) return Fail("field", obj.name + "." + f.name + " is required");
            bundle->objects_.push_back(std::move(obj));
        }
        // Links and assets resolve inside the bundle.
        auto hasObject = [&](const std::string& n) {
            // Called after the loop above has stored every object, so an object may link to one
            // that comes later in the list, or to itself.
            return std::any_of(bundle->objects_.begin(), bundle->objects_.end(),
                               [&](const BundleObject& b) { return b.name == n; });
        };
        for (const BundleObject& obj : bundle->objects_) {
            for (const auto& [field, value] : obj.settings) {
                if (value.type == BundleFieldType::Link && !hasObject(value.text))
                    return Fail("link", obj.name + "." + field + " names no object '" + value.text + "'");
                // The list is filled for LinkList fields alone, so for other types this loop has
                // nothing to do.
                for (const std::string& l : value.links)
                    if (!hasObject(l)) return Fail("link", obj.name + "." + field + " names no object '" + l + "'");
                // The scene entry was left out of assets_, so a field that names it fails here
                // like an unknown name.
                if (value.type == BundleFieldType::Asset && !bundle->assets_.count(value.text))
                    return Fail("asset", obj.name + "." + field + " names no entry '" + value.text + "'");
            }
        }
        return true;
    }
};

// Gives the opened bundle, or null when a check fails. On success failedCheck, if given, is set to
// an empty text, so a name left by an earlier call does not linger.
std::shared_ptr<SceneBundle> SceneBundle::Open(const std::vector<std::uint8_t>& bytes, const std::string& sourceName,
                                               std::string* failedCheck) {
    SceneBundleReader reader{bytes, sourceName, {}, std::make_shared<SceneBundle>()};
    std::string_view sceneText;
    // Scene runs only when Container has passed, because sceneText is not set before that.
    const bool ok = reader.Container(sceneText) && reader.Scene(sceneText);
    if (failedCheck) *failedCheck = reader.failed;
    return ok ? reader.bundle : nullptr;
}

// Compares the name in the manifest with the level the caller expects; the match is exact,
// including case.
bool SceneBundle::CheckSceneName(const std::string& levelName) const {
    if (sceneName_ == levelName) return true;
    Log::Error(std::string(LOG_TAG) + name_ + ": check 'scene name' failed: holds '" + sceneName_ + "', not '" +
               levelName + "'");
    return false;
}

// Null for an unknown name and for the scene description. The pointer leads into the bundle and
// ends with Unload or with the bundle itself.
const std::vector<std::uint8_t>* SceneBundle::AssetBytes(const std::string& entryName) const {
    auto it = assets_.find(entryName);
    return it == assets_.end() ? nullptr : &it->second;
}

void SceneBundle::Unload(bool) {
    // Frees the asset copies, which ends pointers handed out by AssetBytes. The object
    // descriptions stay, and game objects already built are not touched.
    assets_.clear();
    loaded_ = false;
}

// ---------------------------------------------------------------------------
// 5. Building the objects
// ---------------------------------------------------------------------------

std::vector<GameObject*> SceneBundle::BuildObjects() const {
    // Works in three passes: create all the pieces, link them, then switch the holders on. Linking
    // needs every target to exist already, and activation must come last so that no piece wakes
    // with its links unset.
    std::vector<GameObject*> holders;
    // Runs parallel to objects_, with null where a piece could not be built, so the link pass can
    // match each piece to its description by index.
    std::vector<GameObject*> pieces(objects_.size(), nullptr);
    std::map<std::string, GameObject*> byName;
    holders.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const BundleObject& obj = objects_[i];
        // Off while it is filled, so the piece wakes with its links in place.
        GameObject* holder = GameObject::Create(obj.name);
        holder->SetActive(false);
        holder->transform()->localPosition(obj.position);
        holder->transform()->localEulerAngles(obj.rotation);
        holder->transform()->localScale(obj.scale);
        // Added before the build is tried, so a failed piece still leaves its empty holder in the
        // result. The last pass relies on holders[i] belonging to objects_[i].
        holders.push_back(holder);
        const BundleKind& kind = Kinds().at(obj.kind);
        // A kind without a build function is treated like one whose build returned null: an error
        // is logged and the other objects carry on.
        GameObject* piece = kind.build ? kind.build(obj, holder->transform()) : nullptr;
        if (!piece) {
            Log::Error(std::string(LOG_TAG) + name_ + ": the piece '" + obj.name + "' could not be built", holder);
            continue;
        }
        pieces[i] = piece;
        byName[obj.name] = piece;
    }
    // Can return null even though Scene resolved the name, because the target's build may have
    // failed; link functions have to expect that. It refers to the local map, so a link function
    // must not keep it for later use.
    const BundleLinkLookup find = [&byName](const std::string& n) -> GameObject* {
        auto it = byName.find(n);
        return it == byName.end() ? nullptr : it->second;
    };
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const BundleKind& kind = Kinds().at(objects_[i].kind);
        if (pieces[i] && kind.link) kind.link(pieces[i], objects_[i], find);
    }
    // Follows the file's order. An object described as inactive keeps its holder off, yet it has
    // been built and linked like the others.
    for (std::size_t i = 0; i < objects_.size(); ++i) holders[i]->SetActive(objects_[i].active);
    return holders;
}

}  // namespace engine
