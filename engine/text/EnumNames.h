#pragma once
// Enum name tables: enumerator <-> text, one macro per enum.
//
//   enum class EValueType { NULL_, INT, STRING };
//   KELVO_ENUM_NAMES(EValueType, NULL_, INT, STRING)
//
//   engine::EnumToString(EValueType::NULL_)          -> "NULL"
//   engine::EnumTryParse("STRING", value)            -> true, STRING
//
// Place the macro at namespace scope after the enum (it works for enums nested
// in a class too, as long as the enum is reachable from there); for a private
// nested enum use KELVO_ENUM_NAMES_IN_CLASS inside the class. The names come
// from the enumerator list itself, so the text cannot drift from the code.
// An enumerator the code must call `NULL_` reads and writes as "NULL"; any
// other trailing underscore stays. Values outside the table print as their
// number, and a number in range parses back, so stored numeric texts still read.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace enum_detail {
// Splits "A, B , C" into trimmed names; "NULL_" becomes "NULL".
std::vector<std::string> SplitNames(std::string_view list);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ParseInteger(std::string_view text, long long& value);
std::string_view Trim(std::string_view text);
}  // namespace enum_detail

template <typename E>
class EnumNameTable {
    static_assert(std::is_enum_v<E>);

public:
    using Underlying = std::underlying_type_t<E>;

    EnumNameTable(std::initializer_list<E> values, std::string_view nameList) {
        auto names = enum_detail::SplitNames(nameList);
        std::size_t i = 0;
        for (E v : values) {
            entries_.emplace_back(v, i < names.size() ? names[i] : std::to_string(static_cast<long long>(v)));
            ++i;
        }
    }
    explicit EnumNameTable(std::vector<std::pair<E, std::string>> entries) : entries_(std::move(entries)) {}

    // The first name given for the value, or its number.
    std::string ToString(E value) const {
        if (const std::string* name = Find(value)) return *name;
        return std::to_string(static_cast<long long>(static_cast<Underlying>(value)));
    }
    const std::string* Find(E value) const {
        for (const auto& e : entries_)
            if (e.first == value) return &e.second;
        return nullptr;
    }
    bool IsDefined(E value) const { return Find(value) != nullptr; }

    // Blanks around the text are ignored.
    bool TryParse(std::string_view text, E& result, bool ignoreCase = false) const {
        text = enum_detail::Trim(text);
        for (const auto& e : entries_) {
            if (ignoreCase ? enum_detail::EqualsIgnoreCase(e.second, text) : e.second == text) {
                result = e.first;
                return true;
            }
        }
        long long n = 0;
        if (enum_detail::ParseInteger(text, n) && InRange(n)) {
            result = static_cast<E>(static_cast<Underlying>(n));
            return true;
        }
        return false;
    }

    const std::vector<std::pair<E, std::string>>& Entries() const { return entries_; }
    std::vector<E> Values() const {
        std::vector<E> out;
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries_) out.push_back(e.second);
        return out;
    }

private:
    static bool InRange(long long n) {
        if constexpr (std::is_signed_v<Underlying>) {
            return n >= static_cast<long long>(std::numeric_limits<Underlying>::min()) &&
                   n <= static_cast<long long>(std::numeric_limits<Underlying>::max());
        } else {
            return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<Underlying>::max();
        }
    }

    std::vector<std::pair<E, std::string>> entries_;
};

// The table of an enum registered with KELVO_ENUM_NAMES (found by argument lookup).
template <typename E>
const EnumNameTable<E>& EnumNames() {
    return KelvoEnumNames_(E{});
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { KelvoEnumNames_(e) } -> std::same_as<const EnumNameTable<E>&>;
};

template <NamedEnum E>
std::string EnumToString(E value) {
    return EnumNames<E>().ToString(value);
}

template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& result, bool ignoreCase = false) {
    return EnumNames<E>().TryParse(text, result, ignoreCase);
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
    E value{};
    if (EnumNames<E>().TryParse(text, value, ignoreCase)) return value;
    return std::nullopt;
}

template <NamedEnum E>
bool EnumIsDefined(E value) {
    return EnumNames<E>().IsDefined(value);
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    return EnumNames<E>().Values();
}

}  // namespace engine

#define KELVO_ENUM_NAMES(EnumType, ...)                                                   \
    [[maybe_unused]] inline const ::engine::EnumNameTable<EnumType>& KelvoEnumNames_(EnumType) { \
        using enum EnumType;                                                                \
        static const ::engine::EnumNameTable<EnumType> table({__VA_ARGS__}, #__VA_ARGS__);  \
        return table;                                                                       \
    }

#define KELVO_ENUM_NAMES_IN_CLASS(EnumType, ...)                                         \
    friend const ::engine::EnumNameTable<EnumType>& KelvoEnumNames_(EnumType) {           \
        using enum EnumType;                                                               \
        static const ::engine::EnumNameTable<EnumType> table({__VA_ARGS__}, #__VA_ARGS__); \
        return table;                                                                      \
    }
