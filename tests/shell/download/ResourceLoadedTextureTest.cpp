// A texture reference authored as a texture or as a resources name.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "shell/download/ResourceLoadedTexture.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::ResourceLoadedTexture;

namespace {

class ResourceLoadedTextureTest : public testing_support::EngineFixture {};

TEST_F(ResourceLoadedTextureTest, ThePreloadedTextureWinsOverThePath) {
    auto named = std::make_shared<engine::Texture2D>(2, 2);
    named->name("Named");
    // Registered under the name, so the path resolves without an asset file.
    engine::Resources::RegisterAsset("Textures/Named", named);
    auto preloaded = std::make_shared<engine::Texture2D>(4, 4);
    preloaded->name("Preloaded");

    ResourceLoadedTexture empty;
    EXPECT_FALSE(empty._pIsValid());
    EXPECT_EQ(empty._pTexture(), nullptr);

    ResourceLoadedTexture byPath;
    byPath._resourcePath = "Textures/Named";
    EXPECT_TRUE(byPath._pIsValid());
    // Comparing pointers shows that the registered object itself is handed out, not a copy.
    EXPECT_EQ(byPath._pTexture(), named);
    EXPECT_EQ(byPath.ToString(), "Textures/Named");

    // Both are set from here on; the texture and the text must now come from the preloaded one.
    byPath._preLoadedTexture = preloaded;
    EXPECT_EQ(byPath._pTexture(), preloaded);
    EXPECT_EQ(byPath.ToString(), preloaded->ToString());

    ResourceLoadedTexture missing;
    missing._resourcePath = "Textures/None";
    // Valid means that a texture or a path was given, not that the path leads anywhere, so callers
    // still have to expect a null texture.
    EXPECT_TRUE(missing._pIsValid());
    EXPECT_EQ(missing._pTexture(), nullptr);
}

}  // namespace
