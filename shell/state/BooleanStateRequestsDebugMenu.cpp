// The developer page of a request set, apart from the rest of the class so
// the request logic does not depend on the developer menu.
#include <memory>
#include <string>

#include "devtools/menu/TrelkDebugMenu.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "shell/state/BooleanStateRequests.h"

namespace TrelkEngine {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string BooleanStateRequests::DebugInfoText() {
    std::string text = std::string("Current State: ") + BoolText(_getState ? _getState() : false) + "\n" +
                       "Desired State: " + BoolText(GetDesiredState(true)) + "\n" + "Requests:\n";
    for (const Request& r : _requests)
        text += r._source.ToString() + ": " + BoolText(r._state) + " (" + std::to_string(r._priority) + ")\n";
    return text;
}

std::shared_ptr<TrelkDebugMenu> BooleanStateRequests::CreateDebugMenu(const std::string& menuName) {
    // The page may outlive the request set (a registered root page): it holds the set weakly.
    std::weak_ptr<BooleanStateRequests*> self = _lifeToken;
    auto page = std::make_shared<TrelkDebugMenu>(menuName, true);
    page->AddInfoTextFunction(
        [self] {
            const auto alive = self.lock();
            return alive ? (*alive)->DebugInfoText() : std::string("(gone)");
        },
        false);
    TrelkDebugMenu* raw = page.get();  // the button belongs to the page, so the page outlives it
    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "Reset State", [self, raw] {
        if (const auto alive = self.lock()) (*alive)->ResetState();
        raw->RefreshText();
    }));
    return page;
}

}  // namespace TrelkEngine
