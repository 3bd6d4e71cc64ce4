/*
 * Turns a click on a rich text into a link id and offers that id to a chain in which the first
 * taker ends the search: subscribers, the virtual OnHandleLink, the static override, then the
 * platform opener. Subscribers and cached references belong to one component, while the override
 * is shared by every handler until it is replaced or the static reset clears it.
 */
#include "shell/input/HyperlinkHandler.h"

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "shell/screens/ScreenFacade.h"

namespace TrelkEngine {

namespace {
HyperlinkHandler::DOpenUrl& OpenUrlOverride() {
    static HyperlinkHandler::DOpenUrl fn;
    KELVO_REGISTER_STATIC_RESET("HyperlinkHandler._sOpenUrlOverride", [] { fn = nullptr; });
    return fn;
}
}  // namespace

void HyperlinkHandler::SetOpenURLFunction(DOpenUrl openUrlFunc) { OpenUrlOverride() = std::move(openUrlFunc); }

engine::Text* HyperlinkHandler::_pTmpro() {
    if (!_tmpro) _tmpro = gameObject()->GetComponent<engine::Text>();
    return _tmpro.get();
}

engine::Camera* HyperlinkHandler::_pCamera() const {
    if (engine::Camera* cam = _uiCameraOverride.get()) return cam;
    if (ScreenFacade* facade = Facades<ScreenFacade>::Instance()) return facade->_uguiUICamera.get();
    return nullptr;
}

void HyperlinkHandler::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Text* text = _pTmpro();
    if (!text) return;
    const engine::Vector2 p = eventData.position();
    // The camera may be null when there is neither an override nor a facade. A negative result
    // means the click missed every link, and a valid one is still checked against linkInfo before
    // it is used as a subscript.
    const int index = text->FindIntersectingLink(engine::Vector3{p.x, p.y, 0.0f}, _pCamera());
    if (index < 0) return;
    const auto& links = text->linkInfo();
    if (index >= static_cast<int>(links.size())) return;
    HandleLink(links[static_cast<std::size_t>(index)].GetLinkID());
}

void HyperlinkHandler::HandleLink(const std::string& link) {
    engine::Log::Info(std::string(LOG_TAG) + "HandleLink: " + link, this);
    if (!_onHandleLink.Empty()) {
        _onHandleLink.Invoke(link);
        return;
    }
    OnHandleLink(link);
}

void HyperlinkHandler::DefaultHandleLink(const std::string& link) {
    // Called through a copy, so an override that calls SetOpenURLFunction does not destroy the
    // function it is running in.
    if (const DOpenUrl fn = OpenUrlOverride()) {
        fn(link);
        return;
    }
    if (!engine::Application::IsOpenableURL(link)) {
        std::string shown;  // the id as text, control characters made visible
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character. A tab (0x09) becomes '?'.
        for (char c : link) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
        engine::Log::Warning(std::string(LOG_TAG) + "Refused to open \"" + shown +
                                 "\": only http and https addresses open",
                             this);
        return;
    }
    engine::Application::OpenURL(link);
}

}  // namespace TrelkEngine
