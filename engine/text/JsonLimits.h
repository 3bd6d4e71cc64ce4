#pragma once
// The nesting limit for every JSON text that comes from outside (files,
// server answers, bundles, save data). nlohmann copies and destroys values
// recursively, so a text of 100,000 nested arrays overflows the stack long
// after it was parsed; readers therefore refuse deep texts while parsing.
//
//   nlohmann::json doc;
//   std::string error;
//   if (!engine::TryParseJson(text, doc, error)) Log::Error(LOG_TAG + error);
//
// A reader whose format is flatter passes its own, smaller depth. Readers
// with a SAX handler of their own count levels with JsonDepth instead.
// Depth counts open objects and arrays: a plain value is 0 deep, `{}` and
// `[]` are 1 deep, `{"a":[1]}` is 2 deep.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 128;

// The error text for a text nested deeper than `maxDepth`.
inline std::string JsonTooDeepText(int maxDepth) {
    return "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
}

// Levels entered by a SAX handler: Enter() on each object or array start,
// Leave() on its end; Enter() is false once the limit is passed.
class JsonDepth {
public:
    explicit JsonDepth(int maxDepth = kMaxJsonDepth) : max_(maxDepth) {}
    bool Enter() { return ++depth_ <= max_; }
    void Leave() {
        if (depth_ > 0) --depth_;
    }
    int depth() const { return depth_; }
    int max() const { return max_; }

private:
    int max_;
    int depth_ = 0;
};

// Parses `text` as one JSON value nested at most `maxDepth` deep. False with
// a one-line reason in `error` (and `out` left as it was) when the text is
// not JSON or is nested too deep. Throws nothing but std::bad_alloc.
template <class Json>
bool TryParseJson(std::string_view text, Json& out, std::string& error, int maxDepth = kMaxJsonDepth) {
    struct TooDeep {};
    // The callback's depth is that of the container being opened's parent.
    auto limit = [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth + 1 > maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        Json doc = Json::parse(text, limit, true, false);
        out = std::move(doc);
        return true;
    } catch (const TooDeep&) {
        error = JsonTooDeepText(maxDepth);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return false;
}

}  // namespace engine
