#pragma once
// A plain screen with one static instance per screen class, set when the
// facade registers the screen and never cleared (the handle reads null once
// the screen is destroyed).

#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"
#include "shell/screens/ScreenBase.h"

namespace TrelkEngine {

template <typename ScreenSingletonT>
class ScreenBaseT : public ScreenBase {
public:
    static ScreenSingletonT* _pInstance() { return Slot().get(); }

    void OnRegisterScreen() override {
        ScreenBase::OnRegisterScreen();
        Slot() = static_cast<ScreenSingletonT*>(this);
    }

private:
    static engine::Ref<ScreenSingletonT>& Slot() {
        static engine::Ref<ScreenSingletonT> slot;
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<ScreenSingletonT>() + "._pInstance", [] { slot.Reset(); });
        return slot;
    }
};

}  // namespace TrelkEngine
