#pragma once
// One save-data key's developer page, titled with the key: the entry text
// ("key|TYPE|value"), a one-line field with the value, "Set" and "Cancel";
// buttons "Delete" and "Lock"/"Unlock".
//
// Every edit made here locks the key against the game's writes for the rest
// of the launch: "Set" writes the typed value and locks the key; "Delete"
// removes the stored value but keeps the key listed (at the end of the list)
// and locked; "Unlock" lets the game write again.
//
// The page keeps its own record of the key and acts on whatever entry the
// group holds for that key when a button is pressed, so a key the game
// deleted and wrote again since the page was made is still the one locked,
// and the page never reads an entry the group has freed.

#include <memory>
#include <optional>
#include <string>

#include "devtools/menu/TrelkDebugMenu.h"
#include "engine/math/Rect.h"
#include "persistence/savedata/SaveDataGroup.h"

namespace TrelkEngine {

class TrelkDebugMenuButton;

class SaveDataGroup::DebugMenu_Key : public TrelkDebugMenu {
public:
    DebugMenu_Key(std::shared_ptr<SaveDataGroup> group, const KeyData& keyData);

    const std::shared_ptr<SaveDataGroup>& _pGroup() const { return _group; }
    const std::string& _pKey() const { return _keyData._key; }
    // The entry text shown (none when the group cannot write one).
    const std::optional<std::string>& _pSerialized() const { return _serialized; }
    const std::string& _pValueStrInput() const { return _valueStrInput; }
    bool _pIsKeyLocked() const;

    // Where the last GUI pass drew the field and the two buttons, in the info area's
    // content coordinates (its top-left is 0,0 while it is not scrolled).
    const engine::Rect& _pInputRect() const { return _inputRect; }
    const engine::Rect& _pSetButtonRect() const { return _setButtonRect; }
    const engine::Rect& _pCancelButtonRect() const { return _cancelButtonRect; }

protected:
    void OnPreShow() override;

private:
    // The group's entry for this key now, or null when it is not listed.
    KeyData* LiveKeyData() const;
    void SetKeyLocked(bool locked);
    void ResetInput();
    void RefreshSerialized();
    void Delete();
    void Set();
    void DrawInfoArea(const engine::Rect& infoAreaRect, const engine::GUIStyle& guiStyle);

    std::shared_ptr<SaveDataGroup> _group;
    KeyData _keyData;
    std::optional<std::string> _serialized;
    std::string _valueStrInput;
    engine::Rect _inputRect, _setButtonRect, _cancelButtonRect;
    std::shared_ptr<TrelkDebugMenuButton> _lockButton;
};

}  // namespace TrelkEngine
