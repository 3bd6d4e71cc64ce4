#pragma once
// Walking a data path over reflected objects and types.
//
//   DataPathExtensions::GetValue(DataPath("arms[0].grip"), Value::FromObject(player));
//   DataPathExtensions::SetValue(DataPath("pose.position.x"), Value::FromObject(obj), Value::From(1.0f));
//
// The walk goes by reference: a step through a field holding a value record
// (a vector, a struct) reaches into that field, so a write lands in the root
// object. A step through a property works on the copy it returns. A name the
// object lacks ends the walk with none; an index outside an array or list
// throws std::out_of_range, and so do the operations that need a last element
// on the empty path.

#include "core/reflection/IDataPathReadOnly.h"
#include "engine/reflect/Type.h"

namespace TrelkEngine::DataPathExtensions {

const std::string& GetLastElement(const IDataPathReadOnly& dataPath);
std::optional<int> GetLastIndex(const IDataPathReadOnly& dataPath);
// The declared type at the end of the path, or null.
const engine::reflect::Type* GetType(const IDataPathReadOnly& dataPath, const engine::reflect::Type* rootType);
// A copy of the value at the end of the path (objects weakly), or none.
engine::reflect::Value GetValue(const IDataPathReadOnly& dataPath, const engine::reflect::Value& rootObject);
void SetValue(const IDataPathReadOnly& dataPath, const engine::reflect::Value& rootObject,
              const engine::reflect::Value& newValue);

}  // namespace TrelkEngine::DataPathExtensions
