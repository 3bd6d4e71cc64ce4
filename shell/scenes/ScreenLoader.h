#pragma once
// A start-up step that creates screens from templates into the screen facade,
// one per frame, then shows the first one marked to show on load.

#include <vector>

#include "engine/object/Ref.h"
#include "shell/startup/InitialisationObject.h"

namespace TrelkEngine {

class ScreenBase;

struct ScreenLoaderInfo {
    ScreenLoaderInfo() = default;
    explicit ScreenLoaderInfo(ScreenBase* screen) : screenBase(screen) {}
    engine::Ref<ScreenBase> screenBase;  // a screen on a template
    bool immediatelyShowOnLoad = false;
};

class ScreenLoader : public InitialisationObject {
public:
    bool initialiseGameSceneAfterScreenLoad = true;  // no effect
    bool dontDestroyOnLoad = true;
    bool emulateLowMemInEditor = false;              // no effect
    std::vector<ScreenLoaderInfo> screensToLoad;
    bool showScreens = false;                        // no effect

    bool _pIsLoading() const { return _isLoading; }

protected:
    void Awake() override;
    void startInitialising() override;
    void OnUpdate() override;

private:
    void LoadScreens();
    void FinishLoading();

    int _currentScreenLoad = 0;
    int _numScreensToLoad = 0;
    bool _isLoading = false;
};

// A holder of a screen-loader reference; no behaviour.
class ScreenDownloader : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[ScreenDownloader] ";
    engine::Ref<ScreenLoader> _loader;
};

}  // namespace TrelkEngine
