#pragma once
// A world-space debug label facing a camera, shown for one frame:
//
//   DebugFloatingText::Draw(enemy->position(), {0, 1, 0}, "HP 12", Color::red(), camera->transform());
//
// Each Draw takes a label from the "DebugFloatingText" template pool, which
// takes every label back at the end of the frame: call Draw every frame the
// label should show. The label's text sits on a screen overlay canvas at the
// camera's projection of the label's position (the UI has no world-space
// canvases), hidden while the point is behind the camera.

#include <string>

#include "devtools/overlays/DebugRenderPrefabPool.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Text.h"

namespace TrelkEngine {

class DebugFloatingText : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[DebugFloatingText] ";

    // Shows `text` this frame at `position`, moved by `camSpaceOffset` in the camera's space.
    static void Draw(const engine::Vector3& position, const engine::Vector3& camSpaceOffset, const std::string& text,
                     const engine::Color& colour, engine::Transform* cameraTrans);

    void SetText(const std::string& newText);
    void SetColour(const engine::Color& newColour);
    void SetCamera(engine::Transform* newCameraTrans);
    // Turns the label to look along the camera's forward with its up, and moves the text to its projection.
    void FaceCamera();

    engine::Ref<engine::Text> _uiText;  // set in the template
    engine::Transform* _pCamera() const { return _cameraTrans.get(); }

protected:
    void OnLateUpdate() override { FaceCamera(); }

private:
    engine::Ref<engine::Transform> _cameraTrans;
};

// The pool of "DebugFloatingText" template instances, taken back every frame end.
class DebugFloatingTextPool : public DebugRenderPrefabPool<DebugFloatingTextPool, DebugFloatingText> {
public:
    static constexpr const char* LOG_TAG = "[DebugFloatingTextPool] ";
    static constexpr const char* PREFAB_NAME = "DebugFloatingText";

protected:
    engine::GameObject* _pPrefab() const override;
};

}  // namespace TrelkEngine
