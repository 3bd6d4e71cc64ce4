#pragma once
// One save-data group's developer page, titled with the group id: the group
// as text ("key|TYPE|value" a line) with "Refresh Info", then "Save",
// "Load", "Delete All" and one button per listed key, each opening a fresh
// key page (SaveDataGroupDebugMenu_Key.h). Rebuilt each time it shows.
//
// "Delete All" deletes every key that is not debug locked and then locks the
// whole group: every later write or delete on it is refused with the
// "Group debug locked" warning until the next launch. The page shares the
// group, so a group deleted meanwhile stays readable and answers with the
// deleted-group error.

#include <memory>

#include "devtools/menu/TrelkDebugMenu.h"
#include "persistence/savedata/SaveDataGroup.h"

namespace TrelkEngine {

class SaveDataGroup::DebugMenu : public TrelkDebugMenu {
public:
    explicit DebugMenu(std::shared_ptr<SaveDataGroup> group);

    const std::shared_ptr<SaveDataGroup>& _pGroup() const { return _group; }

protected:
    void OnPreShow() override;

private:
    void DeleteAll();

    std::shared_ptr<SaveDataGroup> _group;
};

}  // namespace TrelkEngine
