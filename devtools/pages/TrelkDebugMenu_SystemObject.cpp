/*
 * Walks into an object through reflection and keeps the way taken as three parallel stacks of
 * path, type and value, whose last entries are the level on show. SetTarget pushes a level and
 * SetTargetPrevious pops one; both end in OnTargetChanged, which rebuilds title, buttons and text.
 * The buttons close the loop, as their callbacks read the current value again and call SetTarget
 * with a longer path. The stacks have to change together, since the accessors read them
 * separately.
 */
#include "devtools/pages/TrelkDebugMenu_SystemObject.h"

#include <algorithm>

#include "core/extensions/ExtensionsReflection.h"
#include "devtools/menu/TrelkDebugMenuButton.h"

namespace TrelkEngine {

using engine::reflect::Member;
using engine::reflect::Type;
using engine::reflect::TypeKind;
using engine::reflect::Value;

namespace {

// Texts and enums are shown whole, like numbers: no buttons below them.
bool IsLeaf(const Type* t) { return !t || t->isPrimitive() || t->kind() == TypeKind::String || t->kind() == TypeKind::Enum; }

// Members from the most basic class down, each class in declared order.
void CollectMembers(const Type* t, std::vector<const Member*>& out) {
    // A class without a base passes null here, which ends the recursion. The collected pointers
    // refer to the types' own member data, which has to outlive the buttons that capture them.
    if (!t) return;
    CollectMembers(t->base(), out);
    for (const Member& m : t->members())
        if (m.isPublic ? HasFlag(TrelkDebugMenu_SystemObject::DEFAULT_BINDING_FLAGS, BindingFlags::Public)
                       : HasFlag(TrelkDebugMenu_SystemObject::DEFAULT_BINDING_FLAGS, BindingFlags::NonPublic))
            out.push_back(&m);
}

}  // namespace

TrelkDebugMenu_SystemObject::TrelkDebugMenu_SystemObject(std::string menuName)
    : TrelkDebugMenu(std::move(menuName), false) {
    AddInfoTextFunction([this] { return GetInfoText(); }, true);
}

// An empty Value stands for "no level", so callers can test IsNone without looking at the stack.
Value TrelkDebugMenu_SystemObject::_pCurrentTarget() const {
    return _targetStack.empty() ? Value() : _targetStack.back();
}

// With the stacks empty, the refresh clears the title and leaves no buttons; the next SetTarget
// starts again at depth one.
void TrelkDebugMenu_SystemObject::Reset() {
    _pathStack.clear();
    _typeStack.clear();
    _targetStack.clear();
    OnTargetChanged();
}

void TrelkDebugMenu_SystemObject::SetTarget(const std::string& path, const Type* type, const Value& target) {
    // Compares with the last path alone. As an example of how paths grow, member "slots" of
    // "Root/Enemy/Health" gives "Root/Enemy/Health.slots", and its third element
    // "Root/Enemy/Health.slots[2]".
    if (!_pathStack.empty() && path == _pathStack.back()) return;
    _pathStack.push_back(path);
    _typeStack.push_back(type);
    _targetStack.push_back(target);
    OnTargetChanged();
}

void TrelkDebugMenu_SystemObject::SetTargetPrevious() {
    if (_pathStack.empty()) return;
    _pathStack.pop_back();
    _typeStack.pop_back();
    _targetStack.pop_back();
    OnTargetChanged();
}

// The sizes come last because title, buttons and text can all change the space needed.
void TrelkDebugMenu_SystemObject::OnTargetChanged() {
    RefreshMenuName();
    RefreshButtons();
    RefreshText();
    RecalculateSizes();
}

void TrelkDebugMenu_SystemObject::RefreshMenuName() {
    if (_pathStack.empty()) {
        _debugMenuName.clear();
        return;
    }
    _debugMenuName = _pathStack.back();
    if (const Type* t = _pCurrentType()) _debugMenuName += " (" + t->name() + ")";
}

void TrelkDebugMenu_SystemObject::RefreshButtons() {
    RemoveMyButtons();
    // Added before the test for an empty target, so a level whose object was destroyed still has a
    // way back. The first level has nothing to go back to.
    if (_pathStack.size() > 1) AddMyButton(std::make_shared<TrelkDebugMenuButton>(*this, "<--", [this] { SetTargetPrevious(); }));
    const Value target = _pCurrentTarget();
    if (target.IsNone()) return;
    const std::string path = _pCurrentPath();
    const Type* type = _pCurrentType();
    if (Extensions::IsArrayOrList(target)) {
        // The level's declared type decides the element type; the value's own type is the fallback
        // when the level has none.
        const Type* elementType = Extensions::GetArrayOrListElementType(type ? type : target.type());
        const int n = Extensions::GetArrayOrListSize(target);
        for (int i = 0; i < n; ++i)
            AddMyButton(std::make_shared<TrelkDebugMenuButton>(*this, "Element " + std::to_string(i), [this, path, elementType, i] {
                // The list is read and measured again at the press, so an index past its present
                // end opens nothing: with 3 elements, "Element 4" is ignored.
                const Value list = _pCurrentTarget();
                if (i < Extensions::GetArrayOrListSize(list))
                    SetTarget(path + "[" + std::to_string(i) + "]", elementType, Extensions::GetArrayOrListElement(list, i));
            }));
    } else if (!IsLeaf(type)) {
        std::vector<const Member*> members;
        CollectMembers(type, members);
        for (const Member* m : members)
            AddMyButton(std::make_shared<TrelkDebugMenuButton>(*this, m->name, [this, path, m] {
                // The member is read from the owner's address, so an owner that has gone since the
                // buttons were built must stop here.
                const Value owner = _pCurrentTarget();
                if (owner.IsNone()) return;
                SetTarget(path + "." + m->name, m->declaredType(), m->get(owner.Address()));
            }));
    }
    // The object's own buttons go through AddMyButton as well, so the next refresh removes them
    // with the others.
    if (engine::Object* obj = target.AsObject())
        if (auto* custom = dynamic_cast<ITarget*>(obj))
            custom->OnRefreshButtons([this](const std::shared_ptr<TrelkDebugMenuButton>& b) { AddMyButton(b); }, *this);
}

void TrelkDebugMenu_SystemObject::AddMyButton(const std::shared_ptr<TrelkDebugMenuButton>& button) {
    // The callback given to an ITarget leads here, so the pointer can come from another class and
    // may be null.
    if (!button) return;
    if (std::find(_myButtons.begin(), _myButtons.end(), button) == _myButtons.end()) _myButtons.push_back(button);
    AddButton(button);
}

void TrelkDebugMenu_SystemObject::RemoveMyButtons() {
    RemoveButtons(_myButtons);
    _myButtons.clear();
}

std::string TrelkDebugMenu_SystemObject::GetInfoText() const { return _pCurrentTarget().ToString(); }

}  // namespace TrelkEngine
