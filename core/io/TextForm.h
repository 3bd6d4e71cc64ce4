#pragma once
// The text form of a value, as the system writes it everywhere: texts as they
// are, "True"/"False", integers, floats and doubles in their shortest
// round-trip form through the culture service, enumerators by name, and
// anything else through its ToString(). A null pointer or an empty optional
// has no text form (nullopt).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Culture.h"
#include "engine/text/EnumNames.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

template <class ValueT>
std::optional<std::string> TextForm(const ValueT& value) {
    const engine::CultureInfo& culture = engine::Culture::Current();
    if constexpr (std::is_convertible_v<const ValueT&, std::string_view>) {
        if constexpr (std::is_pointer_v<ValueT>)
            if (value == nullptr) return std::nullopt;
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<ValueT, bool>) {
        return std::string(engine::BoolToString(value));
    } else if constexpr (std::is_integral_v<ValueT> && std::is_signed_v<ValueT>) {
        return engine::Int64ToString(static_cast<std::int64_t>(value), culture);
    } else if constexpr (std::is_integral_v<ValueT>) {
        return engine::UInt64ToString(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<ValueT, float>) {
        return engine::FloatToString(value, culture);
    } else if constexpr (std::is_floating_point_v<ValueT>) {
        return engine::DoubleToString(static_cast<double>(value), culture);
    } else if constexpr (engine::NamedEnum<ValueT>) {
        return engine::EnumToString(value);
    } else if constexpr (requires { value.has_value(); *value; }) {
        if (!value.has_value()) return std::nullopt;
        return TextForm(*value);
    } else if constexpr (std::is_pointer_v<ValueT> || requires { value.get(); *value; }) {
        if (!value) return std::nullopt;
        return TextForm(*value);
    } else {
        return std::string(value.ToString());
    }
}

}  // namespace TrelkEngine
