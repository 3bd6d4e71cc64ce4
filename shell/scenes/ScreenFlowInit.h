#pragma once
// A start-up step that shows one named screen, unless screen start-up is
// suppressed for a while (DisableAll/ReenableAll).

#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "shell/startup/InitialisationObject.h"

namespace TrelkEngine {

class BooleanStateRequests;
class ScreenBase;

class ScreenFlowInit : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[ScreenFlowInit] ";

    std::string _screenName;
    engine::Ref<ScreenBase> _screenPrefabEditorOnly;  // editor aid, no effect
    bool _doClearHistory = false;

    // While any request stands, every ScreenFlowInit step finishes without showing its screen.
    // `requester` keys the request: give each call its own key, so a superseded call cannot
    // lift a newer one's suppression. `forLog` names the requester in the log line.
    static void DisableAll(const void* requester, const engine::Object* forLog);
    static void ReenableAll(const void* requester, const engine::Object* forLog);
    static bool _pIsDisableAll();

protected:
    void startInitialising() override;

private:
    static BooleanStateRequests& DisableRequests();
};

}  // namespace TrelkEngine
