/*
 * Keeps one process-wide table of factories, built template copies and assets, and makes game
 * objects from it. LoadTemplate runs a factory and caches the copy, while BuildInstance runs it
 * afresh on each call for the Instantiate functions. Both stamp the root with its template name,
 * which is how Instantiate later finds the factory to run again.
 */
#include "engine/resources/Resources.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, TemplateFactory> factories;
    std::map<std::string, GameObject*> built;  // template copies, owned by the World
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> assets;  // insertion order
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Resources::RegisterTemplate(const std::string& name, TemplateFactory factory) {
    S().factories[name] = std::move(factory);
    // Forgetting the cached copy makes the next LoadTemplate run the new factory instead of
    // returning what the old one built.
    S().built.erase(name);
}

bool Resources::HasTemplate(const std::string& name) { return S().factories.count(name) != 0; }

GameObject* Resources::LoadTemplate(const std::string& name) {
    auto f = S().factories.find(name);
    if (f == S().factories.end()) return nullptr;
    auto b = S().built.find(name);
    // The World owns the copy and may have destroyed it since, so a dead one is built again.
    if (b != S().built.end() && IsAlive(b->second)) return b->second;
    World& w = World::Get();
    w.BeginTemplateBuild(name);
    GameObject* root = nullptr;
    try {
        root = f->second();
    } catch (const std::exception& e) {
        // Stopping the exception here lets EndTemplateBuild below close the build opened above.
        // The root stays null and nothing is cached, so a later load tries again.
        Log::Exception("Exception while building template '" + name + "': " + e.what());
    }
    w.EndTemplateBuild();
    if (!root) return nullptr;
    root->templateName_ = name;
    S().built[name] = root;
    return root;
}

GameObject* Resources::BuildInstance(const std::string& name) {
    auto f = S().factories.find(name);
    if (f == S().factories.end()) {
        Log::Error("No template named '" + name + "' to instantiate.");
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        root = f->second();
    } catch (const std::exception& e) {
        Log::Exception("Exception while building template '" + name + "': " + e.what());
    }
    if (root) root->templateName_ = name;
    return root;
}

void Resources::RegisterAsset(const std::string& name, std::shared_ptr<Asset> asset) {
    // A repeated name swaps the asset in place and keeps its position in the insertion order.
    for (auto& [n, a] : S().assets)
        if (n == name) {
            a = std::move(asset);
            return;
        }
    S().assets.emplace_back(name, std::move(asset));
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& name) {
    for (auto& [n, a] : S().assets)
        if (n == name) return a;
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::AllAssets() {
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& [n, a] : S().assets) out.push_back(a);
    return out;
}

int Resources::LoadedGameObjectCount() {
    int n = 0;
    for (GameObject* go : World::Get().objects())
        if (IsAlive(go)) ++n;
    return n;
}

namespace detail {
std::int64_t LiveObjectCount();  // engine/object/Object.cpp
}
int Resources::LiveObjectCount() { return static_cast<int>(detail::LiveObjectCount()); }

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    op->Finish();
    return op;
}

void Resources::ResetForTests() {
    S().built.clear();
    S().assets.clear();
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!IsAlive(original)) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    const std::string& tname = original->templateName();
    if (tname.empty()) {
        Log::Error("Only objects built from a template can be instantiated: " + original->name(), original);
        return nullptr;
    }
    World& w = World::Get();
    w.BeginConstruction();
    GameObject* clone = Resources::BuildInstance(tname);
    if (clone) {
        // The name comes from the original, not the template: cloning "Door (Clone)" gives "Door
        // (Clone) (Clone)".
        clone->name(original->name() + " (Clone)");
        if (parent) clone->transform()->SetParent(parent, worldPositionStays);
    }
    w.EndConstruction();
    return clone;
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    // The other overload logs the error for both cases and returns null.
    if (!IsAlive(original) || original->templateName().empty()) return Instantiate(original, parent, false);
    World& w = World::Get();
    // This construction encloses the one the inner Instantiate opens and closes, so the clone has
    // its final position and rotation before the outermost EndConstruction.
    w.BeginConstruction();
    GameObject* clone = Instantiate(original, parent, false);
    if (clone) clone->transform()->SetPositionAndRotation(position, rotation);
    w.EndConstruction();
    return clone;
}

}  // namespace engine
