#pragma once
// Scenes are built by registered builder functions (the build list, in order).
// Loads are single (replace every scene but the persistent one) or additive;
// asynchronous loads report progress and activate at phase 2 of a frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/loop/AsyncOperation.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A value handle to a loaded (or loading) scene; invalid when default-made.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}
    int handle() const { return handle_; }
    bool IsValid() const;
    const std::string& name() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }
    bool operator!=(const Scene& o) const { return handle_ != o.handle_; }

private:
    int handle_ = -1;
};

using SceneBuilder = std::function<void(Scene)>;

class SceneManager {
public:
    static constexpr int kTemplateSceneHandle = -2;

    // ---- build list ----
    static void AddToBuildList(const std::string& name, SceneBuilder builder);
    static int sceneCountInBuildSettings();
    static int GetBuildIndexByName(const std::string& name);  // -1 when absent
    static std::string GetSceneNameByBuildIndex(int index);   // "" when absent

    // ---- loading ----
    // Completes at phase 2 of the next frame (or at once with `immediate`, used at boot).
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    // Scenes of open scene bundles: loadable by name, like the build list's,
    // while their bundle is open (build index -1).
    static void AddBundleScene(const std::string& name, SceneBuilder builder);
    static void RemoveBundleScene(const std::string& name);

    // Builds a scene at run time with no builder (like creating an empty scene).
    static Scene CreateScene(const std::string& name);

    // ---- queries ----
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static int sceneCount();  // loaded scenes, not counting the persistent one
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneByBuildIndex(int index);
    // The scene of objects kept across loads ("DontDestroyOnLoad").
    static Scene persistentScene();

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();

    // Frames an asynchronous load spends "loading" before it may activate.
    static constexpr int kAsyncLoadFrames = 2;

    // The active scene, made ("Untitled") when objects are created before any load.
    static Scene EnsureActiveScene();

    // Phase 2 of each frame: advance and activate pending loads.
    static void ProcessPending();
    static void ResetForTests();
    static void UnloadAll();  // at shutdown, after objects were destroyed
};

}  // namespace engine
