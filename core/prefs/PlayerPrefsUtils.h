#pragma once
// Typed reads and writes of the preference store for what it has no calls of
// its own for: booleans as integers (1/0), 64-bit and unsigned 64-bit
// integers, doubles, decimals and date-times as texts.
//
// Texts go through the engine's culture service (invariant unless set
// otherwise), never the device locale, so a stored value always reads back;
// doubles are written in their shortest round-trip form. A missing key or a
// text that does not parse gives the caller's default. Nothing here flushes
// the store.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/io/TextForm.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

struct PlayerPrefsUtils {
    template <class ValueT>
    using TryParseValue = std::function<bool(std::string_view text, ValueT& value)>;

    // Any non-zero stored integer is true.
    static bool GetBool(std::string_view saveKey, bool defaultValue);
    static void SetBool(std::string_view saveKey, bool value);

    static std::int64_t GetLong(std::string_view saveKey, std::int64_t defaultValue);
    static void SetLong(std::string_view saveKey, std::int64_t value);
    static std::uint64_t GetULong(std::string_view saveKey, std::uint64_t defaultValue);
    static void SetULong(std::string_view saveKey, std::uint64_t value);
    static double GetDouble(std::string_view saveKey, double defaultValue);
    static void SetDouble(std::string_view saveKey, double value);
    static engine::Decimal GetDecimal(std::string_view saveKey, engine::Decimal defaultValue);
    static void SetDecimal(std::string_view saveKey, engine::Decimal value);

    // defaultValue when the stored text is missing, empty or does not parse.
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
    // The general date and time text ("G").
    static void SetDateTime(std::string_view key, engine::DateTime value);
    // The short date text ("d"); read back with GetDateTime.
    static void SetDate(std::string_view key, engine::DateTime value);

    // defaultValue when the key is missing; otherwise the stored text (empty
    // when the key holds no text) parsed by tryParseFunc, or defaultValue.
    template <class ValueT>
    static ValueT GetStringAsValue(std::string_view saveKey, const ValueT& defaultValue,
                                   const TryParseValue<ValueT>& tryParseFunc) {
        if (!engine::PlayerPrefs::HasKey(saveKey)) return defaultValue;
        const std::string text = engine::PlayerPrefs::GetString(saveKey, {});
        ValueT parsed{};
        if (tryParseFunc && tryParseFunc(text, parsed)) return parsed;
        return defaultValue;
    }

    // Stores value's text form. A null value (an empty pointer or optional) is
    // a programming error and raises std::invalid_argument.
    template <class ValueT>
    static void SetValueAsString(std::string_view saveKey, const ValueT& value) {
        engine::PlayerPrefs::SetString(saveKey, TextOf(value));
    }

    template <class ValueT>
    static std::string TextOf(const ValueT& value) {
        std::optional<std::string> text = TextForm(value);
        if (!text) throw std::invalid_argument("SetValueAsString: value is null");
        return std::move(*text);
    }
};

}  // namespace TrelkEngine
