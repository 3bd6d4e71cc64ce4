#include "persistence/savedata/SaveDataGroupDebugMenu_Key.h"

#include <algorithm>

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "engine/gui/GUI.h"

namespace TrelkEngine {

namespace {
// Pixels between the entry text, the field and the button row.
constexpr float kSectionGap = 6.0f;
}  // namespace

SaveDataGroup::DebugMenu_Key::DebugMenu_Key(std::shared_ptr<SaveDataGroup> group, const KeyData& keyData)
    : TrelkDebugMenu(keyData._key, false), _group(std::move(group)), _keyData(keyData) {
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, "Delete", [this] { Delete(); }));
    _lockButton = std::make_shared<TrelkDebugMenuButton>(
        *this, [this] { return std::string(_pIsKeyLocked() ? "Unlock" : "Lock"); },
        [this] { SetKeyLocked(!_pIsKeyLocked()); });
    AddButton(_lockButton);
    AddInfoAreaFunction([this](const engine::Rect& r, const engine::GUIStyle& s) { DrawInfoArea(r, s); });
}

SaveDataGroup::KeyData* SaveDataGroup::DebugMenu_Key::LiveKeyData() const { return _group->GetKeyData(_keyData._key); }

bool SaveDataGroup::DebugMenu_Key::_pIsKeyLocked() const {
    const KeyData* live = LiveKeyData();
    return live ? live->_isDebugLocked : _keyData._isDebugLocked;
}

void SaveDataGroup::DebugMenu_Key::SetKeyLocked(bool locked) {
    _keyData._isDebugLocked = locked;
    if (KeyData* live = LiveKeyData()) live->_isDebugLocked = locked;
    // "Set" and "Delete" lock too: the lock button must not go on reading "Lock".
    if (_lockButton) _lockButton->RefreshButtonText();
}

void SaveDataGroup::DebugMenu_Key::OnPreShow() {
    TrelkDebugMenu::OnPreShow();
    RefreshSerialized();
    ResetInput();
}

void SaveDataGroup::DebugMenu_Key::RefreshSerialized() {
    _serialized = _group->SerializeEntry(_keyData._key);
    // Reading may have listed the key (found in the backend) or shown its current type.
    if (const KeyData* live = LiveKeyData()) _keyData._valueType = live->_valueType;
}

void SaveDataGroup::DebugMenu_Key::ResetInput() {
    if (const ValueTypeData* type = GetValueTypeData(_keyData._valueType))
        _valueStrInput = _group->GetValue(_keyData._key, *type).value_or(std::string());
}

void SaveDataGroup::DebugMenu_Key::Delete() {
    SetKeyLocked(false);
    _group->BeginKeyListChange();
    _group->DeleteKey(_keyData._key);
    // Listed again at the end, with no stored value; a refused delete leaves it where it
    // was, and a locked group's list takes nothing new.
    if (!LiveKeyData() && !_group->_pIsDebugLocked())
        _group->AddKeyData(std::make_unique<KeyData>(_keyData._key, _keyData._fullKey, _keyData._valueType));
    _group->EndKeyListChange();
    SetKeyLocked(true);
}

void SaveDataGroup::DebugMenu_Key::Set() {
    const ValueTypeData* type = GetValueTypeData(_keyData._valueType);
    if (!type) return;
    SetKeyLocked(false);
    _group->SetValue(_keyData._key, _valueStrInput, *type);
    // The write may have listed the key anew: lock the entry the group holds now.
    SetKeyLocked(true);
    RefreshSerialized();
}

void SaveDataGroup::DebugMenu_Key::DrawInfoArea(const engine::Rect&, const engine::GUIStyle& guiStyle) {
    const engine::GUISkin* skin = engine::GUI::skin();
    engine::GUIStyle fieldStyle = skin->textField;
    fieldStyle.font = guiStyle.font;
    fieldStyle.fontSize = guiStyle.fontSize;
    engine::GUIStyle buttonStyle = skin->button;
    buttonStyle.font = guiStyle.font;
    buttonStyle.fontSize = guiStyle.fontSize;

    engine::GUILayout::Label(_serialized.value_or(std::string()), guiStyle);
    engine::GUILayout::Space(kSectionGap);
    // Taller than one line, so the field reads as a field and not as more info text.
    const float fieldHeight = fieldStyle.CalcSize("Ag").y * 1.5f;
    _inputRect = engine::GUILayout::GetRect(0.0f, fieldHeight);
    _valueStrInput = engine::GUI::TextField(_inputRect, _valueStrInput, -1, fieldStyle);
    engine::GUILayout::Space(kSectionGap);

    const engine::Vector2 setSize = buttonStyle.CalcSize("Set"), cancelSize = buttonStyle.CalcSize("Cancel");
    // Both buttons as wide as the wider label, with room to aim a finger at.
    const float width = std::max(setSize.x, cancelSize.x) * 2.0f;
    const float height = std::max(setSize.y, cancelSize.y) * 1.5f;
    engine::GUILayout::BeginHorizontal();
    _setButtonRect = engine::GUILayout::GetRect(width, height, {engine::GUILayout::Width(width)});
    if (engine::GUI::Button(_setButtonRect, "Set", buttonStyle)) {
        Set();
    } else {
        _cancelButtonRect = engine::GUILayout::GetRect(width, height, {engine::GUILayout::Width(width)});
        if (engine::GUI::Button(_cancelButtonRect, "Cancel", buttonStyle)) ResetInput();
    }
    engine::GUILayout::EndHorizontal();
}

}  // namespace TrelkEngine
