/*
 * Keeps the table of scenes and a queue of loads and unloads, and turns registered builder
 * functions into live scenes. Requests are checked when queued, and ProcessPending takes them from
 * the front of the queue and passes them to Activate, which destroys old objects, runs the builder
 * and fires the events; LoadSceneNow calls Activate directly. All of it works on a single State
 * reached through S(). A Scene is only an integer handle looked up in that state on every call, so
 * a handle whose scene is gone simply finds nothing.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {

struct SceneData {
    int handle;
    std::string name;
    int buildIndex;
    // False while the builder runs; SetActiveScene refuses the scene until Activate sets this.
    bool loaded;
};

// In buildList an entry's position is its build index; in bundleScenes the position carries no
// meaning.
struct BuildEntry {
    std::string name;
    SceneBuilder builder;
};

struct PendingOp {
    enum class Kind { Load, Unload } kind;
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft;
    int unloadHandle;
    // Held as a copy, so RemoveBundleScene after queuing does not cancel the load.
    SceneBuilder bundleBuilder;  // a bundle's scene (build index -1)
};

struct State {
    std::vector<BuildEntry> buildList;
    std::vector<BuildEntry> bundleScenes;
    std::vector<SceneData> scenes;  // persistent scene first once made
    std::vector<PendingOp> pending;
    int activeHandle = -1;
    int persistentHandle = -1;
    int nextHandle = 1;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> activeChanged;
};

// Made on first use, so builders can be registered during static initialisation of other source
// files. The pointer lets ResetForTests swap in a fresh State.
std::unique_ptr<State>& Slot() {
    static std::unique_ptr<State> s = std::make_unique<State>();
    return s;
}
State& S() { return *Slot(); }

// The pointer goes into the scenes vector: adding or removing a scene can invalidate it, so look
// it up again afterwards.
SceneData* Find(int handle) {
    for (auto& d : S().scenes)
        if (d.handle == handle) return &d;
    return nullptr;
}

// Scene::name() returns a reference, so an invalid scene needs a string that outlives the call.
const std::string kEmpty;

// Handles count up from 1 and are not reused within a State, so a handle kept from a removed scene
// cannot match a newer one.
int MakeScene(const std::string& name, int buildIndex, bool loaded) {
    const int h = S().nextHandle++;
    S().scenes.push_back(SceneData{h, name, buildIndex, loaded});
    return h;
}

void SetActive(int handle) {
    const int prev = S().activeHandle;
    if (prev == handle) return;
    S().activeHandle = handle;
    S().activeChanged.Invoke(Scene(prev), Scene(handle));
}

// Drops the table entry only; Activate destroys the objects and fires the event around it.
void RemoveScene(int handle) {
    auto& v = S().scenes;
    v.erase(std::remove_if(v.begin(), v.end(), [handle](const SceneData& d) { return d.handle == handle; }), v.end());
}

void Activate(const PendingOp& p) {
    if (p.kind == PendingOp::Kind::Unload) {
        // The scene may have gone since the request was queued, through a single load or a second
        // unload; the operation then just finishes.
        if (SceneData* d = Find(p.unloadHandle)) {
            World::Get().DestroySceneObjects(d->handle);
            // Copied because RemoveScene erases the entry d points to.
            const int h = d->handle;
            RemoveScene(h);
            S().unloaded.Invoke(Scene(h));
            if (S().activeHandle == h) {
                // The first other loaded scene in table order takes over. With scenes 2, 3 and 4
                // and 2 active, unloading 2 activates 3; with none left the active handle becomes
                // -1.
                int next = -1;
                for (auto& sd : S().scenes)
                    if (sd.handle != S().persistentHandle && sd.loaded) {
                        next = sd.handle;
                        break;
                    }
                SetActive(next);
            }
        }
        p.op->Finish();
        return;
    }
    if (p.mode == LoadSceneMode::Single) {
        // Handles are gathered first because RemoveScene changes the vector being walked, and
        // listeners may change it too.
        std::vector<int> old;
        for (auto& d : S().scenes)
            if (d.handle != S().persistentHandle) old.push_back(d.handle);
        for (int h : old) {
            World::Get().DestroySceneObjects(h);
            RemoveScene(h);
            // Cleared before the event, so listeners don't get a removed scene as the active one.
            if (S().activeHandle == h) S().activeHandle = -1;
            S().unloaded.Invoke(Scene(h));
        }
    }
    const int prevActive = S().activeHandle;
    const int h = MakeScene(p.name, p.buildIndex, false);
    // Set without SetActive: the builder already sees the new active scene, while
    // activeSceneChanged waits until the scene is built. An additive load leaves an existing
    // active scene in place.
    if (p.mode == LoadSceneMode::Single || prevActive < 0) S().activeHandle = h;

    World& w = World::Get();
    w.constructionScene(h);
    w.BeginConstruction();
    const SceneBuilder& builder =
        p.buildIndex >= 0 ? S().buildList[static_cast<std::size_t>(p.buildIndex)].builder : p.bundleBuilder;
    // A std::exception is logged and the load still completes: construction is closed below, the
    // scene keeps whatever was built, and the events fire.
    try {
        if (builder) builder(Scene(h));
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception while building scene '") + p.name + "': " + e.what());
    }
    w.constructionScene(-1);
    w.EndConstruction();

    // Looked up afresh, since the builder may have added or removed scenes.
    if (SceneData* d = Find(h)) d->loaded = true;
    if (S().activeHandle != prevActive) S().activeChanged.Invoke(Scene(prevActive), Scene(h));
    S().loaded.Invoke(Scene(h), p.mode);
    p.op->Finish();
}

bool Queue(const std::string& name, LoadSceneMode mode, int frames, std::shared_ptr<AsyncOperation>* out) {
    // The build list wins when a bundle scene has the same name. On failure `out` is left
    // untouched, which is how LoadSceneAsync comes to return null.
    const int index = SceneManager::GetBuildIndexByName(name);
    if (index < 0) {
        for (const BuildEntry& e : S().bundleScenes)
            if (e.name == name) {
                auto op = std::make_shared<AsyncOperation>();
                S().pending.push_back(PendingOp{PendingOp::Kind::Load, name, -1, mode, op, frames, -1, e.builder});
                if (out) *out = op;
                return true;
            }
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build list or the name is wrong.");
        return false;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back(PendingOp{PendingOp::Kind::Load, name, index, mode, op, frames, -1, nullptr});
    if (out) *out = op;
    return true;
}

}  // namespace

// ---- Scene ----
bool Scene::IsValid() const { return Find(handle_) != nullptr; }
const std::string& Scene::name() const {
    const SceneData* d = Find(handle_);
    return d ? d->name : kEmpty;
}
int Scene::buildIndex() const {
    const SceneData* d = Find(handle_);
    return d ? d->buildIndex : -1;
}
bool Scene::isLoaded() const {
    const SceneData* d = Find(handle_);
    return d && d->loaded;
}
// Appends to `out` without clearing it.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (GameObject* go : World::Get().objects())
        if (go->IsAlive() && go->sceneHandle() == handle_ && !go->transform()->parent()) out.push_back(go);
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}
int Scene::rootCount() const {
    int n = 0;
    for (GameObject* go : World::Get().objects())
        n += go->IsAlive() && go->sceneHandle() == handle_ && !go->transform()->parent();
    return n;
}

// ---- SceneManager ----
void SceneManager::AddToBuildList(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces the builder in place, so build indices already handed out
    // stay valid.
    for (auto& e : S().buildList)
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    S().buildList.push_back(BuildEntry{name, std::move(builder)});
}

void SceneManager::AddBundleScene(const std::string& name, SceneBuilder builder) {
    for (auto& e : S().bundleScenes)
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    S().bundleScenes.push_back(BuildEntry{name, std::move(builder)});
}

void SceneManager::RemoveBundleScene(const std::string& name) {
    auto& list = S().bundleScenes;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const BuildEntry& e) { return e.name == name; }), list.end());
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

int SceneManager::GetBuildIndexByName(const std::string& name) {
    for (std::size_t i = 0; i < S().buildList.size(); ++i)
        if (S().buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    if (index < 0 || index >= sceneCountInBuildSettings()) return {};
    return S().buildList[static_cast<std::size_t>(index)].name;
}

// True means queued, not loaded: with 0 frames to wait, it activates when ProcessPending reaches
// it.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Queue(name, mode, 0, nullptr); }

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such index.");
        return false;
    }
    return LoadScene(name, mode);
}

// Builds before returning and bypasses the queue; requests already pending stay there. The
// operation passed along exists only because Activate finishes one.
bool SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    const int index = GetBuildIndexByName(name);
    if (index < 0) {
        for (const BuildEntry& e : S().bundleScenes)
            if (e.name == name) {
                Activate(PendingOp{PendingOp::Kind::Load, name, -1, mode, std::make_shared<AsyncOperation>(), 0, -1,
                                   e.builder});
                return true;
            }
        return Queue(name, mode, 0, nullptr);  // logs the error
    }
    Activate(PendingOp{PendingOp::Kind::Load, name, index, mode, std::make_shared<AsyncOperation>(), 0, -1, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    std::shared_ptr<AsyncOperation> op;
    Queue(name, mode, kAsyncLoadFrames, &op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    if (!scene.IsValid() || scene.handle() == S().persistentHandle) {
        Log::Error("Unloading an invalid scene, or the persistent one, is not supported.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back(PendingOp{PendingOp::Kind::Unload, scene.name(), scene.buildIndex(),
                                    LoadSceneMode::Additive, op, 0, scene.handle(), nullptr});
    return op;
}

Scene SceneManager::CreateScene(const std::string& name) {
    const int h = MakeScene(name, -1, true);
    if (S().activeHandle < 0) SetActive(h);
    return Scene(h);
}

Scene SceneManager::GetActiveScene() { return Scene(S().activeHandle); }

Scene SceneManager::EnsureActiveScene() {
    if (S().activeHandle < 0 || !Find(S().activeHandle)) {
        // Drops a stale handle first, so listeners get an invalid Scene as the previous one.
        S().activeHandle = -1;
        SetActive(MakeScene("Untitled", -1, true));
    }
    return Scene(S().activeHandle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    const SceneData* d = Find(scene.handle());
    if (!d || !d->loaded || d->handle == S().persistentHandle) {
        Log::Error("SceneManager.SetActiveScene failed; scene '" + scene.name() + "' is not loaded and therefore cannot be set active");
        return false;
    }
    SetActive(d->handle);
    return true;
}

// Also counts a scene whose builder is still running.
int SceneManager::sceneCount() {
    int n = 0;
    for (auto& d : S().scenes) n += d.handle != S().persistentHandle;
    return n;
}

// Positions skip the persistent scene: with persistent, A and B in the table, index 1 is B. An
// index out of range gives an invalid Scene.
Scene SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (auto& d : S().scenes) {
        if (d.handle == S().persistentHandle) continue;
        if (i++ == index) return Scene(d.handle);
    }
    return Scene();
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto& d : S().scenes)
        if (d.name == name && d.handle != S().persistentHandle) return Scene(d.handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int index) {
    for (auto& d : S().scenes)
        if (d.buildIndex == index && d.handle != S().persistentHandle) return Scene(d.handle);
    return Scene();
}

// Appended on the first call, wherever the table then ends, so the queries skip it by handle and
// not by position.
Scene SceneManager::persistentScene() {
    if (S().persistentHandle < 0) S().persistentHandle = MakeScene("DontDestroyOnLoad", -1, true);
    return Scene(S().persistentHandle);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return S().activeChanged; }

void SceneManager::ProcessPending() {
    // In order; a load held back by allowSceneActivation holds back the ones after it.
    while (!S().pending.empty()) {
        PendingOp& p = S().pending.front();
        if (p.framesLeft > 0) {
            --p.framesLeft;
            const float done = static_cast<float>(kAsyncLoadFrames - p.framesLeft) / kAsyncLoadFrames;
            // With 2 frames, the first call reports 0.45, the second 0.9, and the third may
            // activate. Requests behind it do not count down meanwhile.
            p.op->SetProgress(0.9f * done);
            break;
        }
        if (!p.op->allowSceneActivation()) {
            p.op->SetProgress(0.9f);
            break;
        }
        // Taken off the queue before activation, because builders and listeners may queue more,
        // which could invalidate p. A plain load queued that way can still activate in this same
        // loop.
        PendingOp taken = std::move(p);
        S().pending.erase(S().pending.begin());
        Activate(taken);
    }
}

// Fires no events and finishes no pending operations. The builders, the listeners and the handle
// counter stay.
void SceneManager::UnloadAll() {
    S().scenes.clear();
    S().pending.clear();
    S().activeHandle = -1;
    S().persistentHandle = -1;
}

void SceneManager::ResetForTests() {
    // The build list is content, registered once per process: it stays.
    auto build = std::move(S().buildList);
    // Destroys the old State with its listeners and bundle scenes, hence the build list is moved
    // out beforehand. Handles start from 1 again.
    Slot() = std::make_unique<State>();
    S().buildList = std::move(build);
}

}  // namespace engine
