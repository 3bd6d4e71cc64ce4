#include "content/frontend/FrontEndServices.h"

#include "core/pools/EInitializeType.h"
#include "engine/object/GameObject.h"
#include "persistence/session/AppSessionEvents.h"
#include "persistence/session/FirstLaunchChecker.h"
#include "persistence/time/InternetTime.h"
#include "shell/startup/InitialisationProxy.h"

namespace content {

using engine::GameObject;

namespace {

// A start-up step driving target, on target's own object.
void AddProxy(engine::Script* target) {
    target->gameObject()->AddComponent<TrelkEngine::InitialisationProxy>()->_targetScript = target;
}

}  // namespace

void BuildFrontEndServices() {
    // Each service is a root object of its own: it keeps itself across scene loads.
    auto* clock = GameObject::Create("InternetTime")->AddComponent<TrelkEngine::InternetTime>();
    clock->_initType = TrelkEngine::EInitializeType::INIT_FACADE;
    clock->_initWaitTimeout = kTimeInitWaitTimeoutSecs;
    clock->_serverAddress = kTimeServerAddress;
    AddProxy(clock);

    AddProxy(GameObject::Create("FirstLaunchChecker")->AddComponent<TrelkEngine::FirstLaunchChecker>());

    GameObject::Create(TrelkEngine::AppSessionEvents::RESOURCE_NAME)->AddComponent<TrelkEngine::AppSessionEvents>();
}

}  // namespace content
