#pragma once
// Small start-up components that stand beside the initialisation facade.

#include <functional>
#include <string>

#include "engine/object/Script.h"
#include "shell/startup/InitialisationObject.h"

namespace TrelkEngine {

// Marker: its presence in the first scene says the app started from there.
class RunFromMain : public engine::Script {
public:
    static bool _pDidRunFromMain();
    static void ResetForTests();

protected:
    void Awake() override;
};

// Persists across scene loads and calls OnUpdateFunction every frame (downloads poll through it).
class UpdateForwarder : public engine::Script {
public:
    std::function<void()> OnUpdateFunction;

protected:
    void Awake() override;
    void OnUpdate() override;
};

// A step that finishes at once; keeps its object across scene loads.
class WebGLBootParams : public InitialisationObject {
public:
    static constexpr const char* DEFAULT_EDITOR_BOOT_PARAMS = "lang=EN";
    static constexpr const char* DEFAULT_JAVASCRIPT_GET_BOOT_PARAMS = "GetBootParams";
    static constexpr const char* LOG_TAG = "[WebGLBootParams] ";

    std::string _editorBootParams = DEFAULT_EDITOR_BOOT_PARAMS;

protected:
    void Awake() override;
    void startInitialising() override;
};

// Applies the device's screen sleep time-out when created.
class SetScreenSleepTimeout : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[SetScreenSleepTimeout] ";
    enum class ESleepTimeout : std::int32_t { NEVER_SLEEP = -1, SYSTEM_SETTING = -2 };
    ESleepTimeout _sleepTimeout = ESleepTimeout::SYSTEM_SETTING;

protected:
    void Awake() override;
};

// Boot parameters: this platform has none.
struct BootParams {
    static constexpr const char* PREPEND_FILE_PATH = "file:///";
    static std::string FULL_DATA_PATH();

    // Always null ("") here: there are no boot parameters.
    static std::string GetBootParam(const std::string& value, bool doValidate = true);
    // An http(s) address as it is; a relative path inside the data folder as a file
    // address under it; anything else (absolute paths, "..", other schemes) is refused with "".
    static std::string ValidateURL(const std::string& url);
};

struct AppVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::string ToString() const { return std::to_string(major); }
};

struct AppVersionFacade {
    static std::string _pAppVersionString() { return "0"; }
    static AppVersion _pAppVersion() { return AppVersion{}; }
};

}  // namespace TrelkEngine
