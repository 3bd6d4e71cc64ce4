#pragma once
// Shows a screen when created; brings up the screen facade and the loading
// screen loader from the resources first when there is no facade yet.

#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class ScreenBase;
class ScreenLoader;

class ShowScreen : public engine::Script {
public:
    engine::Ref<ScreenBase> _screen;  // only its object name is used

protected:
    void Awake() override;

private:
    engine::Coroutine ShowWhenLoaded(engine::Ref<ScreenLoader> loader, std::string screenName);
};

}  // namespace TrelkEngine
