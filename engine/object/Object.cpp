#include "engine/object/Object.h"

#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeName.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {
std::int32_t g_nextId = 0;
std::int64_t g_liveCount = 0;
}

// Negative ids like other engines hand out for runtime objects; never 0.
Object::Object(std::string name) : name_(std::move(name)), instanceId_(--g_nextId),
                                   life_(std::make_shared<detail::Liveness>()) {
    ++g_liveCount;
}

Object::~Object() {
    life_->alive = false;
    --g_liveCount;
}

// Read by Resources::LiveObjectCount for memory reports.
namespace detail {
std::int64_t LiveObjectCount() { return g_liveCount; }
}

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string Object::ToString() const { return name_ + " (" + TypeName() + ")"; }

void Object::Destroy(Object* obj, float delaySeconds) { World::Get().Destroy(obj, delaySeconds); }
void Object::DestroyImmediate(Object* obj) { World::Get().DestroyImmediate(obj); }


}  // namespace engine

namespace engine {
void Object::DontDestroyOnLoad(Object* obj) {
    if (!engine::IsAlive(obj)) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go || go->isTemplateAsset()) return;
    // The whole root hierarchy moves, so a child keeps its parent.
    GameObject* root = go->transform()->root()->gameObject();
    World::Get().MoveToScene(root, SceneManager::persistentScene().handle());
}
}  // namespace engine
