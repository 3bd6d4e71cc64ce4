#pragma once
// A data asset holding one value, set where the asset is authored (content
// builds it and registers it by name with engine::Resources). Concrete
// wrappers derive for a fixed T:
//
//   class PriceTableAsset : public SerializableWrapper<PriceTable> {
//   public:
//       PriceTableAsset(std::string name, PriceTable data) : SerializableWrapper(std::move(name), std::move(data)) {}
//   };
//   auto table = engine::Resources::LoadAssetAs<PriceTableAsset>("Prices");

#include <string>
#include <utility>

#include "core/patterns/TrelkScriptableSingleton.h"

namespace TrelkEngine {

template <typename T>
class SerializableWrapper : public ScriptableAsset {
public:
    const T& _pData() const { return _data; }

protected:
    explicit SerializableWrapper(std::string name = {}, T data = T{})
        : ScriptableAsset(std::move(name)), _data(std::move(data)) {}

    T _data;
};

}  // namespace TrelkEngine
