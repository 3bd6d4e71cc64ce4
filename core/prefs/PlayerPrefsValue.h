#pragma once
// A typed value bound to one preference-store key: it caches what it read or
// wrote, supplies a default, skips writes of an unchanged value and, with
// saveOnSet, flushes the store after every write and delete.
//
// A value type: a copy carries its own cache, so an owner keeps one field per
// key and works on that field. The reader and writer decide how ValueT is kept
// in the store (the store's own int/float/string calls, or PlayerPrefsUtils).
//
//   PlayerPrefsValue<bool> firstLaunch("FLC_HDFL", PlayerPrefsUtils::GetBool, PlayerPrefsUtils::SetBool, true);

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/prefs/CachedValue.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TrelkEngine {

template <class ValueT>
class PlayerPrefsValue {
public:
    using DGetValue = std::function<ValueT(const std::string& key, const ValueT& defaultValue)>;
    using DSetValue = std::function<void(const std::string& key, const ValueT& value)>;
    using DGetDefaultValue = std::function<ValueT()>;

    // A fixed default.
    template <class D>
        requires std::convertible_to<D, ValueT> && (!std::is_invocable_v<D>)
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, D&& defaultValue, bool saveOnSet = false)
        : _defaultValue(std::forward<D>(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}

    // A default asked anew from the provider each time it is needed.
    template <class F>
        requires std::is_invocable_r_v<ValueT, F>
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, F&& getDefaultValue,
                     bool saveOnSet = false)
        : _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::forward<F>(getDefaultValue)),
          _saveOnSet(saveOnSet) {}

    ValueT _pDefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }

    // The cached value; the first read asks the store (the reader only when the key exists).
    const ValueT& _pValue() {
        return _cache.Get([this] {
            return engine::PlayerPrefs::HasKey(_key) && _getValue ? _getValue(_key, _pDefaultValue())
                                                                  : _pDefaultValue();
        });
    }

    // Writes unless the cached value already equals value.
    void _pValue(const ValueT& value) {
        if (!_cache.Change(value)) return;
        if (_setValue) _setValue(_key, value);
        if (_saveOnSet) engine::PlayerPrefs::Save();
    }

    // Empties the cache and deletes the key; the next read gives the default.
    void Delete() {
        _cache.Clear();
        engine::PlayerPrefs::DeleteKey(_key);
        if (_saveOnSet) engine::PlayerPrefs::Save();
    }

    const std::string& _pKey() const { return _key; }
    bool _pHasValue() const { return _cache._pHasValue(); }

private:
    CachedValue<ValueT> _cache;
    ValueT _defaultValue{};
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    DGetDefaultValue _getDefaultValue;
    bool _saveOnSet = false;
};

}  // namespace TrelkEngine
