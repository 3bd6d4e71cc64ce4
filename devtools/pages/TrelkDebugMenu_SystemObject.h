#pragma once
// "COMPONENT": a reflection-based inspector. It shows the current target's
// text form and one button per member (base classes first), or one
// "Element i" button per element of an array or list; a press goes one level
// down, "<--" one level up. Plain values are held by copy and engine objects
// weakly, so a destroyed target reads "null" and shows no buttons; texts and
// enums are leaves. Opening the path already shown pushes nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/BindingFlags.h"
#include "devtools/menu/TrelkDebugMenu.h"
#include "engine/reflect/Type.h"

namespace TrelkEngine {

class TrelkDebugMenuButton;

class TrelkDebugMenu_SystemObject : public TrelkDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[TrelkDebugMenu_SystemObject] ";
    static constexpr BindingFlags DEFAULT_BINDING_FLAGS = kInstanceMembers;

    // An inspected object that adds buttons of its own.
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual void OnRefreshButtons(const std::function<void(const std::shared_ptr<TrelkDebugMenuButton>&)>& addButton,
                                      TrelkDebugMenu& parentMenuForButtonConstructor) = 0;
    };

    explicit TrelkDebugMenu_SystemObject(std::string menuName);

    std::string _pCurrentPath() const { return _pathStack.empty() ? std::string() : _pathStack.back(); }
    const engine::reflect::Type* _pCurrentType() const { return _typeStack.empty() ? nullptr : _typeStack.back(); }
    // None when there is no level or its object was destroyed.
    engine::reflect::Value _pCurrentTarget() const;
    int _pDepthOfStack() const { return static_cast<int>(_pathStack.size()); }

    void Reset();
    void SetTarget(const std::string& path, const engine::reflect::Type* type, const engine::reflect::Value& target);
    void SetTargetPrevious();
    void OnTargetChanged();
    void RefreshMenuName();
    void RefreshButtons();
    void AddMyButton(const std::shared_ptr<TrelkDebugMenuButton>& button);
    void RemoveMyButtons();
    std::string GetInfoText() const;

private:
    std::vector<std::string> _pathStack;
    std::vector<const engine::reflect::Type*> _typeStack;
    std::vector<engine::reflect::Value> _targetStack;
    std::vector<std::shared_ptr<TrelkDebugMenuButton>> _myButtons;
};

}  // namespace TrelkEngine
