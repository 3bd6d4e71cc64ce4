/*
 * Builds the developer menu's save-data root page and keeps the current one in a static slot.
 * CreateDebugMenu makes and registers the page, and OnPreShow refills it from the facade's groups
 * at each showing.
 */
#include "persistence/savedata/SaveDataFacadeDebugMenu.h"

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/loop/Statics.h"
#include "persistence/savedata/SaveDataGroupDebugMenu.h"

namespace TrelkEngine {

namespace {

std::shared_ptr<SaveDataFacade::DebugMenu>& DebugMenuSlot() {
    static std::shared_ptr<SaveDataFacade::DebugMenu> slot;
    KELVO_REGISTER_STATIC_RESET("SaveDataFacade._pDebugMenu", [] { slot.reset(); });
    return slot;
}

}  // namespace

SaveDataFacade::DebugMenu::DebugMenu() : TrelkDebugMenu(MENU_NAME, false) {}

void SaveDataFacade::DebugMenu::OnPreShow() {
    TrelkDebugMenu::OnPreShow();
    // Buttons from the last showing would otherwise stay and be listed beside the new ones.
    RemoveAllButtons();
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, SaveDataFacade::_pGlobalData().CreateDebugMenu()));
    for (const auto& group : SaveDataFacade::NamedGroups())
        AddButton(std::make_shared<TrelkDebugMenuButton>(*this, group->CreateDebugMenu()));
}

void SaveDataFacade::CreateDebugMenu() {
    auto& slot = DebugMenuSlot();
    // A second start-up in one process replaces the page rather than listing it twice.
    if (slot) TrelkDebugMenuManager::UnregisterRootDebugMenu(slot);
    slot = std::make_shared<DebugMenu>();
    TrelkDebugMenuManager::RegisterRootDebugMenu(slot);
}

// Holds null until CreateDebugMenu has run, and again after a static reset.
const std::shared_ptr<SaveDataFacade::DebugMenu>& SaveDataFacade::_pDebugMenu() { return DebugMenuSlot(); }

}  // namespace TrelkEngine
