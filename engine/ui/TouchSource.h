#pragma once
// Where the UI's input module gets its touches from. The module asks once per
// frame: touchCount(), then GetTouch(i) once for each i below it. Replace the
// source (BaseInputModule::inputOverride) to feed touches from elsewhere, e.g.
// simulated taps or tests.

#include "engine/input/Input.h"

namespace engine {

class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual int touchCount() const = 0;
    virtual Touch GetTouch(int index) const = 0;
};

}  // namespace engine
