#include "content/screens/ScreenTemplates.h"

#include "content/screens/ScreenFadeTweener.h"
#include "content/screens/TestScreens.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "shell/screens/ScreenFacade.h"

namespace content {

namespace {

template <typename T>
engine::GameObject* BuildScreen(const char* name, int depth, bool isLayer) {
    auto* go = engine::GameObject::Create(name);
    auto* screen = go->AddComponent<T>();
    screen->_uguiScreenDepth = depth;
    screen->_isLayer = isLayer;
    return go;
}

engine::GameObject* BuildFacade() {
    auto* root = engine::GameObject::Create(kScreenFacadeTemplate);
    root->AddComponent<TrelkEngine::ScreenFacade>();
    return root;
}

engine::GameObject* BuildPopup() {
    engine::GameObject* go = BuildScreen<PopupScreen>(kPopupScreenTemplate, kPopupDepth, true);
    auto* fade = go->AddComponent<ScreenFadeTweener>();
    fade->_fadeInSeconds = kPopupFadeSeconds;
    fade->_fadeOutSeconds = kPopupFadeSeconds;
    return go;
}

}  // namespace

void RegisterScreenTemplates() {
    engine::Resources::RegisterTemplate(kScreenFacadeTemplate, BuildFacade);
    engine::Resources::RegisterTemplate(kMainScreenTemplate,
                                        [] { return BuildScreen<MainScreen>(kMainScreenTemplate, kFullScreenDepth, false); });
    engine::Resources::RegisterTemplate(
        kSecondScreenTemplate, [] { return BuildScreen<SecondScreen>(kSecondScreenTemplate, kFullScreenDepth, false); });
    engine::Resources::RegisterTemplate(kLayerScreenTemplate,
                                        [] { return BuildScreen<LayerScreen>(kLayerScreenTemplate, kLayerDepth, true); });
    engine::Resources::RegisterTemplate(kPopupScreenTemplate, BuildPopup);
}

}  // namespace content
