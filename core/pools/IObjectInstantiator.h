#pragma once
// The create and destroy contract of an object source: a pool hands out and
// takes back its instances, a plain source may create and destroy them. The
// object spawner asks `_pCanReuseInstances` to learn whether an object it
// holds may be taken away from it and handed out again.

namespace engine {
class Object;
}

namespace TrelkEngine {

class IObjectInstantiator {
public:
    virtual ~IObjectInstantiator() = default;
    // A new (or newly handed out) object; null when none can be had.
    virtual engine::Object* CreateInstance() = 0;
    virtual void DestroyInstance(engine::Object* instance) = 0;
    virtual bool _pCanReuseInstances() const = 0;
};

}  // namespace TrelkEngine
