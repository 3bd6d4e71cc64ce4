#pragma once
// A line in the level that shows whether a connection is live: its material
// is the "on" or the "off" one. Usually a target of the trigger it leads from.

#include <memory>

#include "engine/object/Ref.h"
#include "game/level/Toggleable.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class TriggerPath : public Toggleable {
public:
    // Editor-set: the line and its two looks.
    engine::Ref<engine::LineRenderer> _lineRenderer;
    std::shared_ptr<engine::Material> _materialOff;
    std::shared_ptr<engine::Material> _materialOn;

    void SetState(bool state, bool doAnimate) override;
};

}  // namespace game
