#pragma once
// "SCENE HIERARCHY": the loaded scenes' objects from their roots down. The
// root list holds every parentless object of a loaded scene (the persistent
// scene included), sorted by name without regard to case and re-collected
// at every show. On an object: "[ON]"/"[OFF]" switches its own active flag,
// "^" goes to its parent (from a root, back to the list), then one button
// per child and one "# Type" button per component, which opens "COMPONENT".
// Objects are held weakly: a destroyed one shows the root list next time.

#include <memory>
#include <string>
#include <vector>

#include "devtools/menu/TrelkDebugMenu.h"
#include "devtools/pages/TrelkDebugMenu_SystemObject.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

class TrelkDebugMenu_SceneHierarchy : public TrelkDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[TrelkDebugMenu_SceneHierarchy] ";
    static constexpr const char* PARENT_BUTTON_LABEL = "^";
    static constexpr const char* BUTTON_LABEL_ON = "[ON]";
    static constexpr const char* BUTTON_LABEL_OFF = "[OFF]";

    explicit TrelkDebugMenu_SceneHierarchy(std::string menuName);

    static std::vector<engine::Ref<engine::GameObject>>& _rootObjects();

    // The transform being browsed while it lives, else null (the root list).
    engine::Transform* _pCurrObj() const { return _currObj.get(); }
    void _pCurrObj(engine::Transform* value) { _currObj = value; }
    const std::shared_ptr<TrelkDebugMenu_SystemObject>& _pComponentMenu() const { return _componentMenu; }

    static void RefreshRootObjects();
    void RefreshButtons();
    void RefreshMenuName();
    void SetCurrentObject(engine::Transform* obj);
    void OnCurrentObjectChanged();
    void ViewComponent(engine::Component* comp);
    static std::string GetActiveStateButtonLabel(const engine::GameObject* obj);
    void AddObjectButton(engine::GameObject* obj);
    void AddComponentButton(engine::Component* comp);
    void AddMyButton(const std::shared_ptr<TrelkDebugMenuButton>& button);
    void RemoveMyButtons();

protected:
    void OnPreShow() override;

private:
    std::string _menuName;
    engine::Ref<engine::Transform> _currObj;
    std::vector<std::shared_ptr<TrelkDebugMenuButton>> _myButtons;
    std::shared_ptr<TrelkDebugMenu_SystemObject> _componentMenu;
};

}  // namespace TrelkEngine
