/*
 * Drops a crate at a fixed point whenever the drop key goes down. RegisterCrateDropTemplates
 * stores a recipe for one crate under a template name; BuildCrateDrop loads that name into a
 * PrefabPool, so registration must come first. At run time CrateDropper sees the key and asks the
 * ObjectSpawner, which draws from the pool, and DroppedCrate clears the motion left from a crate's
 * earlier use.
 */
#include "content/testlevel/CrateDrop.h"

#include "core/pools/PrefabPool.h"
#include "core/spawning/ObjectSpawner.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"
#include "game/player/Holdable.h"

namespace content::testlevel {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr engine::Color kDroppedCrateColor = {0.85f, 0.55f, 0.25f, 1.0f};

// A reused crate starts from rest wherever the spawner puts it.
class DroppedCrate final : public engine::Script, public TrelkEngine::ObjectSpawner::ISpawnObject {
public:
    GameObject* _pGameObject() override { return gameObject(); }
    TrelkEngine::ObjectSpawner* _pSpawner() override { return spawner_.get(); }
    void _pSpawner(TrelkEngine::ObjectSpawner* spawner) override { spawner_ = spawner; }
    // The spawner places the transform; copying that into the body keeps the physics from going on
    // at the old place. Without the two zeroed velocities a crate taken back in mid-fall would
    // carry its speed and spin into the next drop.
    void OnSpawned() override {
        if (auto* rb = GetComponent<engine::Rigidbody>()) {
            rb->position(transform()->position());
            rb->velocity(Vector3::zero());
            rb->angularVelocity(Vector3::zero());
        }
    }
    void OnDespawn() override {}

private:
    engine::Ref<TrelkEngine::ObjectSpawner> spawner_;
};

class CrateDropper final : public engine::Script {
public:
    engine::Ref<TrelkEngine::ObjectSpawner> spawner;

protected:
    void OnUpdate() override {
        // GetKeyDown is true only in the frame the key goes down, so holding it drops one crate.
        // With no spawner set the press does nothing.
        if (engine::Input::GetKeyDown(kCrateDropKey) && spawner) spawner->SpawnObject(kCrateDropPoint);
    }
};

}  // namespace

void RegisterCrateDropTemplates() {
    engine::Resources::RegisterTemplate(kDroppedCrateTemplate, [] {
        GameObject* crate = GameObject::Create(kDroppedCrateTemplate);
        // The root stays unscaled and the collider carries the 0.6 size itself; only the drawn
        // child is scaled, so the two match.
        crate->AddComponent<engine::BoxCollider>()->size(Vector3::one() * kDroppedCrateSize);
        GameObject* look = GameObject::Create("Look", crate->transform());
        look->transform()->localScale(Vector3::one() * kDroppedCrateSize);
        look->AddComponent<engine::MeshFilter>()->sharedMesh(engine::PrimitiveMeshes::Get(engine::PrimitiveType::Cube));
        auto material = engine::Material::Create("Standard");
        material->color(kDroppedCrateColor);
        look->AddComponent<engine::MeshRenderer>()->sharedMaterial(material);
        crate->AddComponent<engine::Rigidbody>()->mass(kDroppedCrateMass);
        crate->AddComponent<game::Holdable>();
        crate->AddComponent<DroppedCrate>();
        return crate;
    });
}

void BuildCrateDrop() {
    // The pool is set to initialise on AWAKE, so its prefab list and policy must be filled before
    // it wakes; keep new settings inside this Begin/End pair.
    engine::World::Get().BeginConstruction();
    GameObject* poolGo = GameObject::Create("CratePool");
    auto* pool = poolGo->AddComponent<TrelkEngine::PrefabPool>();
    pool->_prefabs.push_back({engine::Resources::LoadTemplate(kDroppedCrateTemplate), kCrateDropPoolSize});
    pool->_onInstantiateFailed = TrelkEngine::PrefabPool::EInstantiateFailedPolicy::USE_OLDEST;
    pool->_initType = TrelkEngine::EInitializeType::AWAKE;
    GameObject* spawnerGo = GameObject::Create("CrateSpawner");
    auto* spawner = spawnerGo->AddComponent<TrelkEngine::ObjectSpawner>();
    spawner->_objectInstantiator = poolGo;
    spawner->_isFailedSpawnError = true;
    spawnerGo->AddComponent<CrateDropper>()->spawner = spawner;
    engine::World::Get().EndConstruction();
}

}  // namespace content::testlevel
