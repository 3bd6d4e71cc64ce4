#pragma once
// The owner that an object asks to destroy it (an instance manager returns
// the object to its pool).

namespace TrelkEngine {

template <typename ObjectT>
class IObjectDestroyer {
public:
    virtual ~IObjectDestroyer() = default;
    virtual void DestroyObject(ObjectT* obj) = 0;
};

}  // namespace TrelkEngine
