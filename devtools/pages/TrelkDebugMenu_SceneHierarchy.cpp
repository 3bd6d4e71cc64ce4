/*
 * Builds the browsing page as a set of buttons that is thrown away and rebuilt when the page is
 * shown or the browsed transform changes. A press on an object or on the parent button goes
 * through SetCurrentObject, which stores the new transform and then refreshes title, buttons and
 * sizes. The collected roots are static, so pages of this class share them, while the browsed
 * transform and the button list belong to one page. Component buttons hand over to the inspector
 * page held in _componentMenu.
 */
#include "devtools/pages/TrelkDebugMenu_SceneHierarchy.h"

#include <algorithm>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/TypeName.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneManager.h"

namespace TrelkEngine {

namespace {

// Folds A to Z alone, without the locale; bytes outside that range, such as those of accented
// UTF-8 letters, pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folding both sides puts "apple" before "Banana", where plain byte order would put 'B' (66)
// before 'a' (97). Names that differ in case alone are less in neither direction, so they count as
// equal.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

}  // namespace

// The base is initialised before the members, so it gets a copy of menuName and the move has to
// wait for _menuName.
TrelkDebugMenu_SceneHierarchy::TrelkDebugMenu_SceneHierarchy(std::string menuName)
    : TrelkDebugMenu(menuName, false), _menuName(std::move(menuName)),
      _componentMenu(std::make_shared<TrelkDebugMenu_SystemObject>("COMPONENT")) {}

std::vector<engine::Ref<engine::GameObject>>& TrelkDebugMenu_SceneHierarchy::_rootObjects() {
    static std::vector<engine::Ref<engine::GameObject>> roots;
    KELVO_REGISTER_STATIC_RESET("TrelkDebugMenu_SceneHierarchy._rootObjects", [] { roots.clear(); });
    return roots;
}

// The roots come first because RefreshButtons reads them when no object is being browsed.
void TrelkDebugMenu_SceneHierarchy::OnPreShow() {
    RefreshRootObjects();
    RefreshButtons();
}

void TrelkDebugMenu_SceneHierarchy::RefreshRootObjects() {
    auto& roots = _rootObjects();
    roots.clear();
    for (engine::GameObject* go : engine::World::Get().objects()) {
        if (!engine::IsAlive(go) || go->transform()->parent()) continue;
        const engine::Scene scene(go->sceneHandle());
        if (!scene.IsValid() || !scene.isLoaded()) continue;  // template copies belong to no scene
        roots.emplace_back(go);
    }
    // The entries were found alive just above, so the comparison reads their names without a
    // check. The stable sort keeps objects with equal names in the order the world listed them.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return LessIgnoringCase(a->name(), b->name());
    });
}

void TrelkDebugMenu_SceneHierarchy::RefreshButtons() {
    RemoveMyButtons();
    engine::Transform* curr = _pCurrObj();
    if (!curr) {
        for (const auto& root : _rootObjects())
            if (root) AddObjectButton(root.get());
        return;
    }
    engine::Ref<engine::GameObject> obj = curr->gameObject();
    AddMyButton(std::make_shared<TrelkDebugMenuButton>(
        *this, [obj] { return GetActiveStateButtonLabel(obj.get()); },
        [obj] {
            if (obj) obj->SetActive(!obj->activeSelf());
        }));
    // The parent is looked up at the press, so a change of parent since the buttons were built is
    // followed.
    AddMyButton(std::make_shared<TrelkDebugMenuButton>(*this, PARENT_BUTTON_LABEL, [this] {
        engine::Transform* c = _pCurrObj();
        SetCurrentObject(c ? c->parent() : nullptr);
    }));
    for (int i = 0; i < curr->childCount(); ++i) AddObjectButton(curr->GetChild(i)->gameObject());
    for (const auto& comp : obj->components()) AddComponentButton(comp.get());
}

// Starts again from _menuName each time, otherwise the path would be appended to the previous
// title.
void TrelkDebugMenu_SceneHierarchy::RefreshMenuName() {
    _debugMenuName = _menuName;
    if (engine::Transform* c = _pCurrObj()) _debugMenuName += ": " + Extensions::GetFullName(c->gameObject(), '/');
}

// The new value is stored before OnCurrentObjectChanged, since the refreshes read it back through
// _pCurrObj.
void TrelkDebugMenu_SceneHierarchy::SetCurrentObject(engine::Transform* obj) {
    if (obj == _pCurrObj()) return;
    _pCurrObj(obj);
    OnCurrentObjectChanged();
}

void TrelkDebugMenu_SceneHierarchy::OnCurrentObjectChanged() {
    RefreshMenuName();
    RefreshButtons();
    RecalculateSizes();
}

void TrelkDebugMenu_SceneHierarchy::ViewComponent(engine::Component* comp) {
    if (!engine::IsAlive(comp)) return;
    // Drops the levels of a component viewed before; without this, SetTarget would push the new
    // one on top of them and "<--" would lead back into the old component.
    _componentMenu->Reset();
    _componentMenu->SetTarget(Extensions::GetFullName(comp->gameObject(), '/') + "/" + comp->TypeName(),
                              engine::reflect::Type::OfObject(comp), engine::reflect::Value::FromObject(comp));
    if (TrelkDebugMenuManager* manager = TrelkDebugMenuManager::_pInstance()) manager->NavigateTo(_componentMenu);
}

std::string TrelkDebugMenu_SceneHierarchy::GetActiveStateButtonLabel(const engine::GameObject* obj) {
    return engine::IsAlive(obj) && obj->activeSelf() ? BUTTON_LABEL_ON : BUTTON_LABEL_OFF;
}

void TrelkDebugMenu_SceneHierarchy::AddObjectButton(engine::GameObject* obj) {
    engine::Ref<engine::GameObject> target = obj;
    AddMyButton(std::make_shared<TrelkDebugMenuButton>(*this, obj->name(), [this, target] {
        SetCurrentObject(target ? target->transform() : nullptr);
    }));
}

void TrelkDebugMenu_SceneHierarchy::AddComponentButton(engine::Component* comp) {
    engine::Ref<engine::Component> target = comp;
    AddMyButton(std::make_shared<TrelkDebugMenuButton>(*this, "# " + comp->TypeName(),
                                                       [this, target] { ViewComponent(target.get()); }));
}

// _myButtons records what this page added itself, which lets RemoveMyButtons name exactly those
// buttons to the base.
void TrelkDebugMenu_SceneHierarchy::AddMyButton(const std::shared_ptr<TrelkDebugMenuButton>& button) {
    if (std::find(_myButtons.begin(), _myButtons.end(), button) == _myButtons.end()) _myButtons.push_back(button);
    AddButton(button);
}

void TrelkDebugMenu_SceneHierarchy::RemoveMyButtons() {
    RemoveButtons(_myButtons);
    _myButtons.clear();
}

}  // namespace TrelkEngine
