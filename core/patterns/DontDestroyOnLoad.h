#pragma once
#include "engine/object/Script.h"

namespace TrelkEngine {

// Keeps its object alive across scene loads.
class DontDestroyOnLoad : public engine::Script {
protected:
    void Awake() override { engine::Object::DontDestroyOnLoad(gameObject()); }
};

}  // namespace TrelkEngine
