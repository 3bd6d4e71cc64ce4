#pragma once
// Which members a lookup considers (the values are the usual reflection flag bits).

namespace TrelkEngine {

enum class BindingFlags : int {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags f) {
    return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}

// Instance members, public and non-public (52).
inline constexpr BindingFlags kInstanceMembers = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

}  // namespace TrelkEngine
