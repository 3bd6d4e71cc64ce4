#include "content/framework/FrameworkObjects.h"

#include "content/screens/ScreenTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"

namespace content {

void BuildFrameworkObjects() {
    // The facade keeps itself across loads; the screen loader needs it in its first frame.
    engine::Instantiate(engine::Resources::LoadTemplate(kScreenFacadeTemplate));
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    engine::Object::DontDestroyOnLoad(events);
}

}  // namespace content
