#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrivateFiles.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[PlayerPrefs] ";
constexpr const char* kFileName = "prefs.json";

using Value = std::variant<int32_t, float, std::string>;
// An erased entry keeps its slot until the next compaction, so deleting many
// keys does not rebuild the index once per key.
using Slot = std::variant<int32_t, float, std::string, std::monostate>;

Slot ToSlot(Value v) {
    return std::visit([](auto&& x) -> Slot { return std::forward<decltype(x)>(x); }, std::move(v));
}

struct Store {
    bool loaded = false;
    bool dirty = false;
    std::vector<std::pair<std::string, Slot>> entries;
    std::map<std::string, std::size_t, std::less<>> index;
    std::size_t erased = 0;

    const Slot* Find(std::string_view key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    template <class V>
    void Set(std::string_view key, V&& v) {
        auto it = index.find(key);
        if (it != index.end()) {
            entries[it->second].second = std::forward<V>(v);
        } else {
            index.emplace(std::string(key), entries.size());
            entries.emplace_back(std::string(key), std::forward<V>(v));
        }
        dirty = true;
    }
    void Erase(std::string_view key) {
        auto it = index.find(key);
        if (it == index.end()) return;
        entries[it->second].second = std::monostate{};
        index.erase(it);
        ++erased;
        dirty = true;
        if (erased > 16 && erased * 2 > entries.size()) Compact();
    }
    void Compact() {
        std::erase_if(entries, [](const auto& e) { return std::holds_alternative<std::monostate>(e.second); });
        erased = 0;
        Reindex();
    }
    void Assign(std::vector<std::pair<std::string, Value>>&& loaded) {
        entries.clear();
        entries.reserve(loaded.size());
        for (auto& [key, value] : loaded) entries.emplace_back(std::move(key), ToSlot(std::move(value)));
        erased = 0;
        Reindex();
    }
    void Reindex() {
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    }
};

Store& S() {
    static Store s;
    return s;
}

std::string MainPath() { return Application::persistentDataPath() + "/" + kFileName; }

// The float as JSON: the shortest decimal that reads back to it, when the
// double of that decimal narrows to the same float; else the exact value.
nlohmann::ordered_json FloatJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    double d = 0;
    if (!TryParseDouble(FloatToString(f, CultureInfo::Invariant()), d, CultureInfo::Invariant()) ||
        static_cast<float>(d) != f)
        d = static_cast<double>(f);
    return d;
}

bool ParseStore(const std::string& content, std::vector<std::pair<std::string, Value>>& out, std::string& reason) {
    auto doc = nlohmann::ordered_json::parse(content, nullptr, false);
    if (doc.is_discarded()) {
        reason = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    out.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const auto& member = it.value();
        bool ok = false;
        if (member.is_object() && member.contains("type") && member.at("type").is_string() && member.contains("value")) {
            const std::string type = member.at("type").get<std::string>();
            const auto& v = member.at("value");
            if (type == "int" && v.is_number_integer()) {
                auto n = v.get<int64_t>();
                if (v.is_number_unsigned()) n = v.get<uint64_t>() > INT32_MAX ? INT64_MAX : static_cast<int64_t>(v.get<uint64_t>());
                if (n >= INT32_MIN && n <= INT32_MAX) {
                    out.emplace_back(key, static_cast<int32_t>(n));
                    ok = true;
                }
            } else if (type == "float" && v.is_number()) {
                double d = v.get<double>();
                // Below the midpoint between the largest float and 2^128 the value narrows to a finite float.
                if (std::isfinite(d) && std::fabs(d) < 3.4028235677973366e38) {
                    out.emplace_back(key, static_cast<float>(d));
                    ok = true;
                }
            } else if (type == "float" && v.is_string()) {
                float f = 0;
                if (TryParseFloat(v.get<std::string>(), f, CultureInfo::Invariant()) && !std::isfinite(f)) {
                    out.emplace_back(key, f);
                    ok = true;
                }
            } else if (type == "string" && v.is_string()) {
                out.emplace_back(key, v.get<std::string>());
                ok = true;
            }
        }
        if (!ok) Log::Warning(std::string(LOG_TAG) + "Ignoring malformed entry \"" + key + "\" in the preference file");
    }
    return true;
}

std::string CorruptName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    for (int n = 1; PrivateFiles::Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool TryLoadFile(const std::string& path, std::vector<std::pair<std::string, Value>>& out, std::string& reason) {
    std::string content;
    if (!PrivateFiles::ReadAll(path, content, reason)) return false;
    return ParseStore(content, out, reason);
}

void Load() {
    Store& s = S();
    s.entries.clear();
    s.index.clear();
    s.erased = 0;
    s.dirty = false;
    const std::string path = MainPath();
    const std::string bak = path + ".bak";
    // A temp file left by an interrupted save was never renamed into place,
    // so the main file is still the last complete store.
    ::unlink((path + ".tmp").c_str());

    std::vector<std::pair<std::string, Value>> loaded;
    std::string reason;
    if (PrivateFiles::Exists(path)) {
        if (TryLoadFile(path, loaded, reason)) {
            s.Assign(std::move(loaded));
            return;
        }
        std::string aside = CorruptName(path);
        std::string moveError;
        if (PrivateFiles::Rename(path, aside, moveError))
            Log::Error(std::string(LOG_TAG) + "The preference file " + path + " could not be read (" + reason +
                       "); it was kept as " + aside);
        else
            Log::Error(std::string(LOG_TAG) + "The preference file " + path + " could not be read (" + reason +
                       ") nor moved aside: " + moveError);
        s.dirty = true;
    }
    if (PrivateFiles::Exists(bak)) {
        if (TryLoadFile(bak, loaded, reason)) {
            s.Assign(std::move(loaded));
            s.dirty = true;
            Log::Warning(std::string(LOG_TAG) + "Preferences restored from the last good copy " + bak);
            return;
        }
        Log::Error(std::string(LOG_TAG) + "The backup preference file " + bak + " could not be read either (" + reason +
                   "); starting empty");
    }
}

Store& Loaded() {
    Store& s = S();
    if (!s.loaded) {
        s.loaded = true;
        Load();
    }
    return s;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Loaded().Set(key, value); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const Slot* v = Loaded().Find(key);
    if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
    return defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Loaded().Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Slot* v = Loaded().Find(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Loaded().Set(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Slot* v = Loaded().Find(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return std::string(defaultValue);
}

bool PlayerPrefs::TryGetString(std::string_view key, std::string& value) {
    const Slot* v = Loaded().Find(key);
    if (!v || !std::holds_alternative<std::string>(*v)) return false;
    value = std::get<std::string>(*v);
    return true;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { Loaded().Erase(key); }

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    s.entries.clear();
    s.index.clear();
    s.erased = 0;
    s.dirty = true;
}

namespace {

// JSON text of one string; invalid UTF-8 becomes U+FFFD rather than failing the save.
void AppendJsonString(std::string& out, const std::string& text) {
    bool plain = true;  // printable ASCII with nothing to escape: copied as it is
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The store file's text, member by member in store order (the layout nlohmann's dump(2) gives),
// built in one pass: no document tree, no per-member lookups.
std::string StoreText(const Store& s) {
    std::string out;
    out.reserve(64 + s.entries.size() * 64);
    out += "{";
    bool first = true;
    for (const auto& [key, value] : s.entries) {
        const char* type = nullptr;
        std::string text;
        if (auto* i = std::get_if<int32_t>(&value)) {
            type = "int";
            char digits[16];
            text.assign(digits, std::to_chars(digits, digits + sizeof digits, *i).ptr);
        } else if (auto* f = std::get_if<float>(&value)) {
            type = "float";
            text = FloatJson(*f).dump();
        } else if (auto* t = std::get_if<std::string>(&value)) {
            type = "string";
            AppendJsonString(text, *t);
        } else {
            continue;  // erased
        }
        out += first ? "\n  " : ",\n  ";
        first = false;
        AppendJsonString(out, key);
        out += ": {\n    \"type\": \"";
        out += type;
        out += "\",\n    \"value\": ";
        out += text;
        out += "\n  }";
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

}  // namespace

bool PlayerPrefs::Save() {
    Store& s = Loaded();
    const std::string path = MainPath();
    if (!s.dirty && PrivateFiles::Exists(path)) return true;
    const std::string text = StoreText(s);
    std::string error;
    if (!PrivateFiles::WriteAtomic(path, text, error, path + ".bak")) {
        Log::Error(std::string(LOG_TAG) + "Saving the preferences failed: " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

std::string PlayerPrefs::FileText() { return StoreText(Loaded()); }

std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> out;
    for (const auto& e : Loaded().entries)
        if (!std::holds_alternative<std::monostate>(e.second)) out.push_back(e.first);
    return out;
}

std::string PlayerPrefs::FilePath() { return MainPath(); }
std::string PlayerPrefs::BackupPath() { return MainPath() + ".bak"; }

void PlayerPrefs::ResetForTests() { S() = Store{}; }

}  // namespace engine
