// The preference store's file: whatever bytes it holds, loading never
// crashes, and a store saved and loaded again holds the same pairs in order.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using engine::PlayerPrefs;

// Only the field that kind selects is filled by Read and compared by Same; the other two keep
// their defaults.
struct Pair {
    std::string key;
    int kind = 0;  // 0 int, 1 float, 2 string
    std::int32_t i = 0;
    float f = 0;
    std::string s;
};

// The value under key, told apart by two defaults no stored value can be both of.
Pair Read(const std::string& key) {
    Pair p{key};
    constexpr std::int32_t a = 17, b = 18;
    // A stored 17 equals the first default but not the second, so it still counts as an int; only
    // a key that echoes both 17 and 18 moves on to the string probe.
    if (PlayerPrefs::GetInt(key, a) != a || PlayerPrefs::GetInt(key, b) != b) {
        p.kind = 0;
        p.i = PlayerPrefs::GetInt(key);
    } else if (PlayerPrefs::GetString(key, "\x01") != "\x01" || PlayerPrefs::GetString(key, "\x02") != "\x02") {
        p.kind = 2;
        p.s = PlayerPrefs::GetString(key);
    } else {
        // Float has no probe of its own: it is what remains once int and string are ruled out.
        p.kind = 1;
        p.f = PlayerPrefs::GetFloat(key);
    }
    return p;
}

std::vector<Pair> ReadAll() {
    std::vector<Pair> out;
    for (const auto& key : PlayerPrefs::Keys()) out.push_back(Read(key));
    return out;
}

bool Same(const Pair& a, const Pair& b) {
    if (a.key != b.key || a.kind != b.kind) return false;
    if (a.kind == 0) return a.i == b.i;
    if (a.kind == 2) return a.s == b.s;
    // NaN never equals itself, so two NaNs are matched explicitly; otherwise a stored NaN would
    // fail the round trip.
    return (std::isnan(a.f) && std::isnan(b.f)) || a.f == b.f;
}

const std::string& Folder() {
    static const std::string folder = [] {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/kelvo-fuzz-prefs-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        std::string dir = made ? made : "/tmp/kelvo-fuzz-prefs";
        engine::Application::InitPaths(dir);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    std::error_code ec;
    // Leftovers from the previous input go first, so each run depends on its own bytes alone.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry.path(), ec);
    {
        // The inner scope closes the stream, flushing the bytes before the store reads them.
        std::ofstream out(PlayerPrefs::FilePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlayerPrefs::ResetForTests();
    const std::vector<Pair> loaded = ReadAll();

    // Emptied and refilled through the setters in loaded order, so Save writes the pairs as read,
    // not the raw input.
    PlayerPrefs::DeleteAll();
    for (const auto& p : loaded) {
        if (p.kind == 0) PlayerPrefs::SetInt(p.key, p.i);
        else if (p.kind == 1) PlayerPrefs::SetFloat(p.key, p.f);
        else PlayerPrefs::SetString(p.key, p.s);
    }
    FUZZ_CHECK(PlayerPrefs::Save());
    PlayerPrefs::ResetForTests();
    const std::vector<Pair> again = ReadAll();
    // Checked before the loop, which indexes both lists by the same position.
    FUZZ_CHECK(again.size() == loaded.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) FUZZ_CHECK(Same(loaded[i], again[i]));
    PlayerPrefs::ResetForTests();
    return 0;
}
