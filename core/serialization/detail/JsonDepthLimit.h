#pragma once
// The JSON nesting limit the tree reader, writer and copies share.

#include <string>

namespace TrelkEngine::detail {

inline constexpr int kMaxJsonDepth = 128;

inline std::string JsonTooDeepText(int maxDepth) {
    return "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
}

class JsonDepth {
public:
    explicit JsonDepth(int maxDepth = kMaxJsonDepth) : max_(maxDepth) {}
    bool Enter() { return ++depth_ <= max_; }
    void Leave() {
        if (depth_ > 0) --depth_;
    }
    int max() const { return max_; }

private:
    int max_;
    int depth_ = 0;
};

}  // namespace TrelkEngine::detail
