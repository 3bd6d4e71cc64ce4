// kelvo_pack_bundle: writes one scene bundle from a room description and the
// textures or clips it names, then verifies what it wrote against the piece
// kinds content allows.
//
//   kelvo_pack_bundle --bundle NAME --scene SCENE --description ROOM.json
//                     [--texture ENTRY=FILE]... [--clip ENTRY=FILE]... --out FILE.assetbundle
//
// Exit codes: 0 written, 1 refused (the failed check is printed), 2 usage.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/bundles/BundleDemo.h"
#include "engine/log/Log.h"
#include "engine/resources/SceneBundle.h"

namespace {

constexpr const char* kUsage =
    "Usage: kelvo_pack_bundle --bundle NAME --scene SCENE --description ROOM.json\n"
    "                         [--texture ENTRY=FILE]... [--clip ENTRY=FILE]... --out FILE\n";

// Gives nothing both for a file that cannot be opened and for one above the bundle size limit, so
// the caller's "cannot read" covers either case. An empty file is a valid, empty result.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > engine::SceneBundle::kMaxBytes) return std::nullopt;
    return bytes;
}

// Writes to a temporary name in the target's own folder, then renames it, so the target path holds
// either its former content or the complete new file. The process id keeps parallel runs from
// sharing a temporary file.
bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Stream errors persist, so this one test also catches a failed open or write. The
        // enclosing block closes the file before the rename.
        if (!out.flush()) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bundle, scene, description, out;
    std::vector<std::pair<engine::BundleEntry, std::vector<std::uint8_t>>> assets;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so this is tested before the name is looked at: an unknown
        // option in last place is reported as lacking a value.
        if (i + 1 >= argc) {
            engine::Log::Error(a + " needs a value\n" + kUsage);
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--bundle") bundle = v;
        else if (a == "--scene") scene = v;
        else if (a == "--description") description = v;
        else if (a == "--out") out = v;
        else if (a == "--texture" || a == "--clip") {
            // The split is at the first '=', so the file name may contain more of them but the
            // entry name may not: wall=a=b.png reads a=b.png into the entry wall.
            const std::size_t eq = v.find('=');
            if (eq == std::string::npos) {
                engine::Log::Error(a + " takes ENTRY=FILE");
                return 2;
            }
            auto bytes = ReadAll(v.substr(eq + 1));
            if (!bytes) {
                engine::Log::Error("cannot read " + v.substr(eq + 1));
                // An unreadable file is a refusal, unlike the malformed option above, which is a
                // usage error.
                return 1;
            }
            assets.push_back({engine::BundleEntry{v.substr(0, eq), a == "--texture" ? "texture" : "clip", 0, 0, ""},
                              std::move(*bytes)});
        } else {
            engine::Log::Error("unknown option: " + a + "\n" + kUsage);
            return 2;
        }
    }
    // An option given with an empty value counts as missing; one given twice keeps its last value.
    if (bundle.empty() || scene.empty() || description.empty() || out.empty()) {
        engine::Log::Error(kUsage);
        return 2;
    }
    auto text = ReadAll(description);
    if (!text) {
        engine::Log::Error("cannot read " + description);
        return 1;
    }
    // Must come before Open, which checks the bundle against the registered kinds.
    content::RegisterBundleKinds();
    const auto packed = engine::SceneBundle::Pack(bundle, scene, std::string(text->begin(), text->end()), assets);
    std::string failed;
    // The packed bytes are verified in memory before anything is written, so a refused bundle
    // leaves an existing output file untouched.
    if (!engine::SceneBundle::Open(packed, bundle, &failed)) {
        engine::Log::Error("the bundle does not verify: check '" + failed + "' failed");
        return 1;
    }
    if (!WriteAtomically(out, packed)) {
        engine::Log::Error("cannot write " + out);
        return 1;
    }
    return 0;
}
