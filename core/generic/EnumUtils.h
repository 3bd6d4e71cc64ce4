#pragma once
// Conversions from any value's text form to an enumeration with a name table
// (KELVO_ENUM_NAMES). Names match with their exact letter case; "NULL" names
// an enumerator the code calls NULL_.
//
//   EAnyValueType kind = EAnyValueType::NULL_;
//   EnumUtils::ToEnum("ARRAY", kind);                      // true, ARRAY
//   EnumUtils::ToEnum(std::string("7"), kind);             // true, 7 (no member, still a value)
//   EnumUtils::EnumHasValue<EAnyValueType>("array");       // false
//
// ToEnum reads a member name, a comma-separated list of names (their values
// or-ed together) or a whole number; blanks around the text or a name are
// ignored. Unreadable text gives false and leaves the target as it was; a
// number outside the range of the enumeration's underlying type raises
// std::overflow_error. An input without a text form (a null pointer, an
// empty optional) raises NullReferenceError.

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "core/io/TextForm.h"
#include "engine/log/Log.h"
#include "engine/object/TypeName.h"
#include "engine/text/EnumNames.h"
#include "engine/text/Printable.h"

namespace TrelkEngine::EnumUtils {

inline constexpr const char* LOG_TAG = "[EnumUtils] ";

namespace detail {

inline std::string_view TrimSpace(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

enum class NumberRead { NOT_A_NUMBER, OK, OVERFLOW_ };

// A whole number in `text` (a sign, then digits only) that fits Underlying.
template <typename Underlying>
NumberRead ReadNumber(std::string_view text, Underlying& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return NumberRead::NOT_A_NUMBER;
    unsigned long long magnitude = 0;
    bool tooBig = false;
    for (const char c : text) {
        if (c < '0' || c > '9') return NumberRead::NOT_A_NUMBER;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            tooBig = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (tooBig) return NumberRead::OVERFLOW_;
    if constexpr (std::is_signed_v<Underlying>) {
        const auto maxUp = static_cast<unsigned long long>(std::numeric_limits<Underlying>::max());
        if (negative ? magnitude > maxUp + 1 : magnitude > maxUp) return NumberRead::OVERFLOW_;
        // Two's complement of the magnitude: -(max + 1) never passes through an overflowing +(max + 1).
        value = negative ? static_cast<Underlying>(static_cast<long long>(~magnitude + 1))
                         : static_cast<Underlying>(magnitude);
    } else {
        if (negative ? magnitude != 0 : magnitude > std::numeric_limits<Underlying>::max())
            return NumberRead::OVERFLOW_;
        value = static_cast<Underlying>(magnitude);
    }
    return NumberRead::OK;
}

// The value the text names, none when it is no name, list of names or number.
template <engine::NamedEnum EnumType>
std::optional<EnumType> Parse(std::string_view text) {
    using Underlying = std::underlying_type_t<EnumType>;
    using Bits = std::make_unsigned_t<Underlying>;
    text = TrimSpace(text);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        Underlying number{};
        const NumberRead read = ReadNumber(text, number);
        if (read == NumberRead::OK) return static_cast<EnumType>(number);
        if (read == NumberRead::OVERFLOW_)
            throw std::overflow_error("Value was either too large or too small for the underlying type of " +
                                      engine::FullTypeNameOf<EnumType>() + ": " + std::string(text));
    }
    const auto& entries = engine::EnumNames<EnumType>().Entries();
    Bits combined = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part =
            TrimSpace(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        const std::pair<EnumType, std::string>* found = nullptr;
        for (const auto& entry : entries) {
            if (entry.second != part) continue;
            found = &entry;
            break;
        }
        if (found == nullptr) return std::nullopt;
        combined = static_cast<Bits>(combined | static_cast<Bits>(static_cast<Underlying>(found->first)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return static_cast<EnumType>(static_cast<Underlying>(combined));
}

template <typename Input>
std::string RequiredText(const Input& input, const char* operation) {
    std::optional<std::string> text = TextForm(input);
    if (!text) throw NullReferenceError(std::string(LOG_TAG) + operation + ": the input is null");
    return *std::move(text);
}

}  // namespace detail

template <engine::NamedEnum EnumType, typename Input>
bool ToEnum(const Input& input, EnumType& enumerator) {
    const std::optional<EnumType> value = detail::Parse<EnumType>(detail::RequiredText(input, "ToEnum"));
    if (!value) return false;
    enumerator = *value;
    return true;
}

// The input's text form is exactly a member's name.
template <engine::NamedEnum EnumType, typename Input>
bool EnumHasValue(const Input& input) {
    const std::string text = detail::RequiredText(input, "EnumHasValue");
    for (const auto& entry : engine::EnumNames<EnumType>().Entries())
        if (entry.second == text) return true;
    return false;
}

// Every member in declared order, less those in ignoreValues.
template <engine::NamedEnum EnumType>
std::vector<EnumType> CreateValueArray(std::span<const EnumType> ignoreValues = {}) {
    std::vector<EnumType> values;
    for (const auto& entry : engine::EnumNames<EnumType>().Entries()) {
        bool ignored = false;
        for (const EnumType v : ignoreValues) ignored = ignored || v == entry.first;
        if (!ignored) values.push_back(entry.first);
    }
    return values;
}

// Member names to values, with or without regard to letter case, answering a
// default for a name that is not there.
template <engine::NamedEnum EnumType>
class FromStringMap {
public:
    // Without a default an unknown name answers the zero value, with a warning.
    explicit FromStringMap(bool isCaseSensitive = true) : _isCaseSensitive(isCaseSensitive) { Initialize(); }
    explicit FromStringMap(EnumType defaultValue, bool isCaseSensitive = true)
        : _defaultValue(defaultValue), _hasDefault(true), _isCaseSensitive(isCaseSensitive) {
        Initialize();
    }

    EnumType Lookup(std::string_view name) const {
        EnumType value = _defaultValue;
        if (!TryLookup(name, value) && !_hasDefault) {
            engine::Log::Warning(std::string(LOG_TAG) + "FromStringMap: " + engine::FullTypeNameOf<EnumType>() +
                                 " has no member named '" + engine::Printable(name) + "'");
        }
        return value;
    }
    bool TryLookup(std::string_view name, EnumType& value) const {
        const auto it = _dict.find(Key(name));
        if (it == _dict.end()) return false;
        value = it->second;
        return true;
    }

private:
    void Initialize() {
        for (const auto& entry : engine::EnumNames<EnumType>().Entries()) _dict.emplace(Key(entry.second), entry.first);
    }
    std::string Key(std::string_view name) const {
        std::string key(name);
        if (!_isCaseSensitive)
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    }

    std::unordered_map<std::string, EnumType> _dict;
    EnumType _defaultValue{};
    bool _hasDefault = false;
    bool _isCaseSensitive = true;
};

}  // namespace TrelkEngine::EnumUtils
