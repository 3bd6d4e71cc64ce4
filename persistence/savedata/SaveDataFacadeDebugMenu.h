#pragma once
// The developer menu's root page "SAVE DATA FACADE": one button per group,
// the global group first, then the named groups in creation order. The
// group pages are made afresh each time this page shows, so a group created
// or deleted meanwhile appears or goes at the next showing.
//
//   SaveDataFacade::CreateDebugMenu();   // InitOnLoad does this once per launch

#include "devtools/menu/TrelkDebugMenu.h"
#include "persistence/savedata/SaveDataFacade.h"

namespace TrelkEngine {

class SaveDataFacade::DebugMenu : public TrelkDebugMenu {
public:
    static constexpr const char* MENU_NAME = "SAVE DATA FACADE";

    DebugMenu();

protected:
    void OnPreShow() override;
};

}  // namespace TrelkEngine
