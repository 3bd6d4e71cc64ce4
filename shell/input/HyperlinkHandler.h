#pragma once
// On a rich text: a click finds the link under the pointer and hands its id to
// the subscribers of _OnHandleLink; with none, to OnHandleLink (a subclass),
// whose base opens it through the override set with SetOpenURLFunction or,
// without one, engine::Application::OpenURL.
//
// The platform opener is guarded: only http and https addresses with a host
// and no blanks or control characters are opened (engine::Application's
// rule); any other link (file:, javascript:, data:, mailto:, relative, a
// leading "-") is refused with a warning. Subscribers, subclasses and an
// override set with SetOpenURLFunction see every link id as it stands: they
// are code, and decide for themselves.

#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace TrelkEngine {

class HyperlinkHandler : public engine::Script, public engine::IPointerClickHandler {
public:
    static constexpr const char* LOG_TAG = "[HyperlinkHandler] ";
    using DOpenUrl = std::function<void(const std::string&)>;

    // Null restores the platform's opener.
    static void SetOpenURLFunction(DOpenUrl openUrlFunc);

    engine::Event<const std::string&>& _OnHandleLink() { return _onHandleLink; }

    engine::Ref<engine::Text> _tmpro;
    engine::Ref<engine::Camera> _uiCameraOverride;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    virtual void OnHandleLink(const std::string& link) { DefaultHandleLink(link); }
    void DefaultHandleLink(const std::string& link);

private:
    void HandleLink(const std::string& link);
    engine::Text* _pTmpro();
    engine::Camera* _pCamera() const;

    engine::Event<const std::string&> _onHandleLink;
};

}  // namespace TrelkEngine
