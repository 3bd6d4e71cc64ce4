// The scene loader's bundle route: which folder it reads, the load through
// the download queue, and every failure ending the pending callback with false.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/resources/SceneBundle.h"
#include "engine/scene/SceneManager.h"
#include "shell/download/GlobalDownloadQueue.h"
#include "shell/scenes/SceneLoader.h"
#include "tests/shell/download/DownloadTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogType;
using engine::SceneBundle;
using TrelkEngine::SceneLoader;
namespace fs = std::filesystem;

namespace {

// Writes small scene bundles into the two folders the loader can read and lets it load one,
// checking the callback's answer and the objects that appear. A bundle is packed in memory, stored
// under the level's name, then loaded over several frames until the callback reports true or
// false. The name of the object inside tells which file was used. Packaged files are placed in
// `streaming` and stored ones under the persistent data path, and neither exists until a test puts
// it there.
class SceneBundleRouteTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Bundles can only name kinds that are registered. This one makes a "Marker" child, while
        // the tests look for the object above it, which carries the name given in the bundle.
        SceneBundle::RegisterKind("RouteMarker", engine::BundleKind{{}, [](const engine::BundleObject&, engine::Transform* parent) {
                                                     return GameObject::Create("Marker", parent);
                                                 }, nullptr});
        streaming = fs::path(dataDir()) / "streaming";
        // Points the packaged folder into the fixture's data directory, so a test decides what
        // counts as packaged.
        engine::Application::streamingAssetsPath(streaming.string());
        loader = GameObject::Create("loader")->AddComponent<SceneLoader>();
        // Has to agree with both the file name written by Put() and the scene name packed by
        // Bundle().
        loader->levelName = "Room";
        loader->assetbundle = true;
    }

    // The object name is pasted into the JSON as it stands, so it must not contain quotes or
    // backslashes.
    static std::string Bundle(const std::string& object, const std::string& scene = "Room") {
        const auto bytes = SceneBundle::Pack("Room", scene,
                                             R"({"objects":[{"name":")" + object + R"(","kind":"RouteMarker"}]})", {});
        // Copied by range and not as a C string, because the packed bytes may contain zeros.
        return std::string(bytes.begin(), bytes.end());
    }
    void Put(const fs::path& folder, const std::string& bytes) {
        download_test::WriteFile(folder / "Android" / "Room.assetbundle", bytes);
    }
    // Attempts the load and runs frames until the pending callback ran.
    std::optional<bool> Load(int frames = 30) {
        // Empty means that the callback has not run. Comparing the result with true or false
        // therefore also fails when no answer came within the given frames.
        std::optional<bool> result;
        // The return value is kept apart from the callback's answer, as it says whether the load
        // was started at all.
        attempted = loader->AttemptLoadLevel([&](bool ok) { result = ok; });
        for (int i = 0; i < frames && !result; ++i) Step();
        return result;
    }

    fs::path streaming;
    SceneLoader* loader = nullptr;
    bool attempted = false;
};

TEST_F(SceneBundleRouteTest, APackagedBundleIsTakenBeforeAStoredOne) {
    Put(streaming, Bundle("FromStreaming"));
    Put(engine::Application::persistentDataPath(), Bundle("FromPersistent"));
    EXPECT_EQ(Load(), true);
    EXPECT_NE(GameObject::Find("FromStreaming"), nullptr);
    // Both files are valid, so this shows a choice between them and not a fallback.
    EXPECT_EQ(GameObject::Find("FromPersistent"), nullptr);
    EXPECT_EQ(SceneLoader::loadedSceneNames(), std::vector<std::string>{"Room"});
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Room").name(), "Room");
}

TEST_F(SceneBundleRouteTest, AStoredBundleIsTakenWhenNoneIsPackaged) {
    Put(engine::Application::persistentDataPath(), Bundle("FromPersistent"));
    EXPECT_EQ(Load(), true);
    EXPECT_NE(GameObject::Find("FromPersistent"), nullptr);
    // Released one frame end after the load: the scene cannot be loaded again by name.
    Step(2);
    ClearLogs();
    EXPECT_FALSE(engine::SceneManager::LoadScene("Room"));
}

TEST_F(SceneBundleRouteTest, NoBundleAnywhereFailsAtOnceWithoutADownload) {
    // One frame at most is allowed, so an answer that needed a longer wait would leave the result
    // empty.
    EXPECT_EQ(Load(1), false);
    EXPECT_FALSE(attempted);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "[SceneLoader] Scene bundle of 'Room' not loaded: no file at"));
    // The queue is not even created, which shows that the missing file was noticed before any
    // download was asked for.
    EXPECT_FALSE(TrelkEngine::GlobalDownloadQueue::_pExists());
}

TEST_F(SceneBundleRouteTest, ADamagedOrWrongBundleEndsTheCallbackWithFalseAndMakesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* check;
    };
    std::string flipped = Bundle("Damaged");
    // Changes one bit in the middle of the file. The length stays the same, so the damage has to
    // be found from the content.
    flipped[flipped.size() / 2] ^= 1;
    // The second bundle is intact, but holds the scene "Elsewhere" in a file named for "Room", so
    // it passes the digest and fails on the name.
    const Case cases[] = {
        {"flipped byte", flipped, "check 'file digest' failed"},
        {"another scene", Bundle("Wrong", "Elsewhere"), "check 'scene name' failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        // Written over the previous case's file, so the same loader tries again from the same
        // place.
        Put(streaming, c.bytes);
        EXPECT_EQ(Load(), false);
        EXPECT_TRUE(HasLogContaining(LogType::Error, c.check));
        EXPECT_TRUE(HasLogContaining(LogType::Error, "[SceneLoader] Scene bundle of 'Room' not loaded"));
        EXPECT_EQ(GameObject::Find("Damaged"), nullptr);
        EXPECT_EQ(GameObject::Find("Wrong"), nullptr);
        // A failed load must not leave the level listed as loaded, nor any of its objects in the
        // scene.
        EXPECT_TRUE(SceneLoader::loadedSceneNames().empty());
    }
}

TEST_F(SceneBundleRouteTest, AProxyDrivenLoaderFinishesEvenWhenTheBundleFails) {
    Put(streaming, "not a bundle");
    // Starts the load as an initialisation step, with no callback to report to, so the state is
    // the only sign of the end.
    loader->OnStartInitialising();
    for (int i = 0; i < 30 && loader->_pInitialisationState() != TrelkEngine::InitialisationState::FINISHED; ++i) Step();
    // FINISHED means that the attempt is over, not that it worked; otherwise whatever waits on
    // this loader would wait forever. The limit of 30 frames turns such a hang into a failed
    // check.
    EXPECT_EQ(loader->_pInitialisationState(), TrelkEngine::InitialisationState::FINISHED);
}

}  // namespace
