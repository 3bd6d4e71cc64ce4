#pragma once
// A project screen with one static instance per screen class: set when the
// facade registers the screen (a later screen of the class takes over), and
// cleared when that same screen is destroyed.
//
//   class ScreenHUD : public ScreenBaseProjectT<ScreenHUD> { ... };
//   ScreenHUD::_pInstance()->...

#include <string>

#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"
#include "shell/screens/ScreenBaseProject.h"

namespace TrelkEngine {

template <typename ScreenSingletonT>
class ScreenBaseProjectT : public ScreenBaseProject {
public:
    static ScreenSingletonT* _pInstance() { return Slot().get(); }

    void OnRegisterScreen() override {
        ScreenBaseProject::OnRegisterScreen();
        Slot() = static_cast<ScreenSingletonT*>(this);
    }

protected:
    void OnDestroy() override {
        ScreenBaseProject::OnDestroy();
        // Only our own registration: a newer screen of the class keeps its place.
        if (Slot().identity() == static_cast<const void*>(static_cast<ScreenSingletonT*>(this))) Slot().Reset();
    }

private:
    static engine::Ref<ScreenSingletonT>& Slot() {
        static engine::Ref<ScreenSingletonT> slot;
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<ScreenSingletonT>() + "._pInstance", [] { slot.Reset(); });
        return slot;
    }
};

}  // namespace TrelkEngine
