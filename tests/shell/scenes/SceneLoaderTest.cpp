// Scene loading by name and the loaded-scene list; the scene object registry.
#include <gtest/gtest.h>

#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/SceneLoader.h"
#include "shell/scenes/SceneObjectReference.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace TrelkEngine;

namespace {

class SceneLoaderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        builds = 0;
        // The builder captures this and writes to builds, so it must not run once the fixture is
        // gone.
        SceneManager::AddToBuildList("LoaderLevel", [this](Scene) {
            ++builds;
            GameObject::Create("level-object");
        });
        loader = GameObject::Create("loader")->AddComponent<SceneLoader>();
        loader->levelName = "LoaderLevel";
    }
    int builds = 0;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, AsyncLoadBeginsAfterTwoFrameEndsAndRecordsTheScene) {
    int calls = 0;
    bool ok = false;
    EXPECT_TRUE(loader->AttemptLoadLevel([&](bool s) {
        ++calls;
        ok = s;
    }));
    Step(2);  // two frame ends pass
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(loader->isLoading());
    Step(SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SceneLoader::loadedSceneNames(), (std::vector<std::string>{"LoaderLevel"}));
    EXPECT_FALSE(loader->isLoading());
    EXPECT_NE(GameObject::Find("loader"), nullptr);  // the loader persists across the load
}

TEST_F(SceneLoaderTest, AlreadyLoadedWithoutReloadLoadsNothingButSucceeds) {
    SceneLoader::SetLoadedScene("LoaderLevel");
    bool ok = false;
    // False here means that no load was started, not that the request failed. The callback gets
    // true before the call returns, since ok is checked before any frame is stepped.
    EXPECT_FALSE(loader->AttemptLoadLevel([&](bool s) { ok = s; }));
    EXPECT_TRUE(ok);
    Step(10);
    EXPECT_EQ(builds, 0);
    // The name is still in the loaded list, so only this flag lets the same request through to a
    // second load.
    loader->forceLoadIfAlreadyLoaded = true;
    EXPECT_TRUE(loader->AttemptLoadLevel());
    Step(10);
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoaderTest, SecondAttemptSupersedesTheFirstAndTheLevelLoadsOnce) {
    std::vector<bool> results;
    loader->AttemptLoadLevel([&](bool s) { results.push_back(s); });
    Step();
    loader->AttemptLoadLevel([&](bool s) { results.push_back(s); });  // a double tap
    Step(10);
    // The superseded attempt is answered with false, once, and before the newer one reports true.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(builds, 1);
    // Also once the engine load is under way.
    results.clear();
    // The first half left the level in the loaded list. Without the flag this attempt would
    // succeed at once and no engine load would be there to supersede.
    loader->forceLoadIfAlreadyLoaded = true;
    loader->AttemptLoadLevel([&](bool s) { results.push_back(s); });
    Step(3);
    ASSERT_TRUE(loader->isLoading());
    loader->AttemptLoadLevel([&](bool s) { results.push_back(s); });
    Step(10);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // One build comes from the first half and one from this half, although four attempts were
    // made.
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoaderTest, BlockingAdditiveLoadAddsToTheList) {
    SceneLoader::SetLoadedScene("Base");
    // With the async path off, the build, the list update and the callback all happen inside
    // AttemptLoadLevel, so no Step is needed.
    loader->loadAsync = false;
    loader->loadAdditively = true;
    bool ok = false;
    EXPECT_TRUE(loader->AttemptLoadLevel([&](bool s) { ok = s; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneLoader::loadedSceneNames(), (std::vector<std::string>{"Base", "LoaderLevel"}));
}

TEST(LoadedSceneListTest, AddMovesANameToTheEnd) {
    // Setting replaces the whole list, so names left by an earlier test don't matter. The list
    // then goes A, then A B, then A B C, and adding B again gives A C B.
    SceneLoader::SetLoadedScene("A");
    SceneLoader::AddLoadedScene("B");
    SceneLoader::AddLoadedScene("C");
    SceneLoader::AddLoadedScene("B");
    EXPECT_EQ(SceneLoader::loadedSceneNames(), (std::vector<std::string>{"A", "C", "B"}));
    SceneLoader::AddLoadedScene("B");
    EXPECT_EQ(SceneLoader::loadedSceneNames().size(), 3u);
    EXPECT_TRUE(SceneLoader::IsSceneLoadedLast("B"));
    EXPECT_TRUE(SceneLoader::IsSceneLoaded("A"));
    EXPECT_EQ(SceneLoader::_pLastLoadedSceneName(), "B");
}

class Marker : public Script {};

TEST_F(SceneLoaderTest, ReferencesRegisterByNameAndReportDuplicatesAndMissingOnes) {
    auto* go = GameObject::Create("Door");
    auto* marker = go->AddComponent<Marker>();
    go->AddComponent<SceneObjectReference>();
    EXPECT_EQ(SceneObjectReference::FindGameObject("Door"), go);
    EXPECT_EQ(SceneObjectReference::FindComponent<Marker>("Door"), marker);
    EXPECT_EQ(SceneObjectReference::FindGameObject(""), nullptr);

    auto* dup = GameObject::Create("Other");
    // The component registers under its object's name, Other, as it is added. The override is set
    // only afterwards, so the explicit call below is what collides with Door.
    auto* dupRef = dup->AddComponent<SceneObjectReference>();
    dupRef->_nameOverride = "Door";
    SceneObjectReference::RegisterReference(dupRef);
    EXPECT_TRUE(HasLog(LogType::Error, "[SceneObjectReference] Already registered reference named 'Door'"));
    EXPECT_EQ(SceneObjectReference::FindGameObject("Door"), go);

    Object::DestroyImmediate(go);
    // The name is free again once its holder is destroyed; the rejected duplicate does not move up
    // into its place.
    EXPECT_EQ(SceneObjectReference::FindGameObject("Door"), nullptr);
    auto* lone = GameObject::Create("Lone")->AddComponent<SceneObjectReference>();
    // Destroying the object unregisters it too. Doing it by hand first leaves that later call
    // nothing to remove, which gives the warning.
    SceneObjectReference::UnregisterReference(lone);
    Object::DestroyImmediate(lone->gameObject());
    EXPECT_TRUE(HasLog(LogType::Warning, "[SceneObjectReference] Reference named 'Lone' not registered"));
}

}  // namespace
