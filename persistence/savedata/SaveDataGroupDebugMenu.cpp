#include "persistence/savedata/SaveDataGroupDebugMenu.h"

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "persistence/savedata/SaveDataGroupDebugMenu_Key.h"

namespace TrelkEngine {

std::shared_ptr<SaveDataGroup::DebugMenu> SaveDataGroup::CreateDebugMenu() {
    return std::make_shared<DebugMenu>(shared_from_this());
}

SaveDataGroup::DebugMenu::DebugMenu(std::shared_ptr<SaveDataGroup> group)
    : TrelkDebugMenu(group->_pGroupId(), false), _group(std::move(group)) {}

void SaveDataGroup::DebugMenu::OnPreShow() {
    TrelkDebugMenu::OnPreShow();
    RemoveAllButtons();
    const std::shared_ptr<SaveDataGroup> group = _group;
    AddInfoTextFunction([group] { return group->Serialize(); }, true);
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, "Save", [group] { group->Save(); }));
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, "Load", [group] { group->Load(); }));
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, "Delete All", [this] { DeleteAll(); }));
    for (const auto& keyData : group->_pKeyDataList())
        AddButton(std::make_shared<TrelkDebugMenuButton>(*this, std::make_shared<DebugMenu_Key>(group, *keyData)));
}

void SaveDataGroup::DebugMenu::DeleteAll() {
    _group->_pIsDebugLocked(false);
    _group->DeleteAll();
    _group->_pIsDebugLocked(true);
}

}  // namespace TrelkEngine
