#pragma once
// The cache under the typed stored values (PlayerPrefsValue, SaveDataValue):
// the first read asks the store once, a write of the value already held is
// skipped, and a delete empties the cache so the next read asks again.

#include <utility>

namespace TrelkEngine {

template <class ValueT>
class CachedValue {
public:
    // The cached value; read() fills it the first time.
    template <class Read>
    const ValueT& Get(Read&& read) {
        if (!_hasValue) {
            _value = std::forward<Read>(read)();
            _hasValue = true;
        }
        return _value;
    }
    // False (nothing changes) when the cache already holds value; else caches it.
    bool Change(const ValueT& value) {
        if (_hasValue && _value == value) return false;
        _value = value;
        _hasValue = true;
        return true;
    }
    void Clear() {
        _value = ValueT{};
        _hasValue = false;
    }
    bool _pHasValue() const { return _hasValue; }

private:
    ValueT _value{};
    bool _hasValue = false;
};

}  // namespace TrelkEngine
