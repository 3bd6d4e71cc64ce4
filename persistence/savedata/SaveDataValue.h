#pragma once
// A cached typed value bound to one key of one save-data group (null: the
// global group), read and written through the facade's typed operations.
//
//   SaveDataValue<float> saved("timer", SaveDataFacade::GetFloat, SaveDataFacade::SetFloat, 0.0f, "SAFETIMER");
//   float t = saved._pValue();   // the first read asks the group, later reads are cached
//   saved._pValue(t + 1.0f);     // writes unless the cache already holds the value
//
// A value type: each copy keeps its own cache. Changes other code makes to
// the stored value after the first read are not seen. Texts are
// std::optional<std::string> values (two nulls are equal). With saveOnSet,
// every write and delete runs a full SaveDataFacade::Save.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "persistence/savedata/ISaveDataGroup.h"
#include "persistence/savedata/SaveDataFacade.h"

namespace TrelkEngine {

template <class ValueT>
class SaveDataValue {
public:
    static constexpr const char* LOG_TAG = "[SaveDataValue] ";
    using DGetValue = std::function<ValueT(const std::string& key, const ValueT& defaultValue, ISaveDataGroup* group)>;
    using DSetValue = std::function<void(const std::string& key, const ValueT& value, ISaveDataGroup* group)>;
    using DGetDefaultValue = std::function<ValueT()>;

    // A fixed default, in a group (null: the global group).
    template <class D>
        requires std::convertible_to<D, ValueT> && (!std::is_invocable_v<D>)
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, D&& defaultValue,
                  std::shared_ptr<ISaveDataGroup> group = nullptr, bool saveOnSet = false)
        : _group(std::move(group)),
          _defaultValue(std::forward<D>(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}

    // A fixed default, in the group of that id (found or created).
    template <class D>
        requires std::convertible_to<D, ValueT> && (!std::is_invocable_v<D>)
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, D&& defaultValue,
                  const std::string& groupID, bool saveOnSet = false)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue), std::forward<D>(defaultValue),
                        SaveDataFacade::FindOrCreateSaveDataGroup(groupID), saveOnSet) {}

    // A default asked from the provider each time it is needed.
    template <class F>
        requires std::is_invocable_r_v<ValueT, F>
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, F&& getDefaultValue,
                  std::shared_ptr<ISaveDataGroup> group = nullptr, bool saveOnSet = false)
        : _group(std::move(group)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::forward<F>(getDefaultValue)),
          _saveOnSet(saveOnSet) {}

    template <class F>
        requires std::is_invocable_r_v<ValueT, F>
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, F&& getDefaultValue,
                  const std::string& groupID, bool saveOnSet = false)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue), std::forward<F>(getDefaultValue),
                        SaveDataFacade::FindOrCreateSaveDataGroup(groupID), saveOnSet) {}

    ValueT _pDefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }

    const ValueT& _pValue() {
        if (!_hasValue) {
            _value = SaveDataFacade::HasKey(_key, _group.get()) && _getValue
                         ? _getValue(_key, _pDefaultValue(), _group.get())
                         : _pDefaultValue();
            _hasValue = true;
        }
        return _value;
    }

    void _pValue(const ValueT& value) {
        if (_hasValue && _value == value) return;
        _value = value;
        _hasValue = true;
        if (_setValue) _setValue(_key, value, _group.get());
        if (_saveOnSet) SaveDataFacade::Save();
    }

    // Empties the cache and deletes the key.
    void Delete() {
        _value = ValueT{};
        _hasValue = false;
        SaveDataFacade::DeleteKey(_key, _group.get());
        if (_saveOnSet) SaveDataFacade::Save();
    }

    const std::string& _pKey() const { return _key; }
    bool _pHasValue() const { return _hasValue; }
    ISaveDataGroup* _pGroup() const { return _group.get(); }

private:
    std::shared_ptr<ISaveDataGroup> _group;
    ValueT _value{};
    ValueT _defaultValue{};
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    DGetDefaultValue _getDefaultValue;
    bool _hasValue = false;
    bool _saveOnSet = false;
};

}  // namespace TrelkEngine
