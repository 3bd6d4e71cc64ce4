// The weak reference that reads none once its target is gone, and a named
// data asset registered the way content would and read back by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/generic/NullableWeakRef.h"
#include "core/generic/SerializableWrapper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::NullableWeakRef;
using TrelkEngine::SerializableWrapper;

namespace {

class WeakRefAndWrapperTest : public testing_support::EngineFixture {};

// A plain interface with no tie to the engine's object type, so by itself it offers nothing that
// tells whether its target is alive.
struct IMarker {
    virtual ~IMarker() = default;
};
// Reaches the engine's object type through Script, which is what lets a reference to the interface
// notice its end.
class MarkedScript : public engine::Script, public IMarker {};
struct PlainMarker : IMarker {};

// A reference that was not written yet reads null, and so does one whose target was destroyed; the
// holder need not clear it.
TEST_F(WeakRefAndWrapperTest, AWeakReferenceReadsNoneBeforeAnyWriteAndOnceItsTargetIsGone) {
    NullableWeakRef<engine::GameObject> ref;
    EXPECT_EQ(ref._pTarget(), nullptr);

    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*end)(engine::GameObject*);
        bool liveUntilFrameEnd;
    };
    const Case cases[] = {
        {"destroyed at once", [](engine::GameObject* go) { engine::Object::DestroyImmediate(go); }, false},
        {"destroyed at the frame's end", [](engine::GameObject* go) { engine::Object::Destroy(go); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = engine::GameObject::Create("Target");
        ref._pTarget(go);
        EXPECT_EQ(ref._pTarget(), go);
        c.end(go);
        // Destroy only marks the object until the frame ends, so it still reads as the target
        // here. DestroyImmediate takes effect at once.
        EXPECT_EQ(ref._pTarget(), c.liveUntilFrameEnd ? go : nullptr);
        // Runs a frame, which carries out the delayed destruction.
        Step();
        EXPECT_EQ(ref._pTarget(), nullptr);
    }
    ref._pTarget(engine::GameObject::Create("Other"));
    // Writing null drops a target that is still alive.
    ref._pTarget(nullptr);
    EXPECT_EQ(ref._pTarget(), nullptr);
}

TEST_F(WeakRefAndWrapperTest, AnInterfaceIsHeldThroughItsEngineObjectOnly) {
    NullableWeakRef<IMarker> ref;
    auto* script = engine::GameObject::Create("Marked")->AddComponent<MarkedScript>();
    ref._pTarget(script);
    // The interface part of the script may lie at another address than the script, so the expected
    // pointer is cast to the interface first.
    EXPECT_EQ(ref._pTarget(), static_cast<IMarker*>(script));
    // Destroys only the component; its game object stays, and the reference follows the component.
    engine::Object::DestroyImmediate(script);
    EXPECT_EQ(ref._pTarget(), nullptr);

    PlainMarker plain;  // no liveness to watch: refused rather than left to dangle
    ref._pTarget(&plain);
    EXPECT_EQ(ref._pTarget(), nullptr);
    EXPECT_TRUE(HasLogContaining(engine::LogType::Error, "[NullableWeakRef] "));
}

// What a content builder registers: a named asset holding one value.
struct Tuning {
    // The default matters when the asset is made from empty data; the test itself sets 2.5.
    float speed = 0.0f;
    std::vector<std::string> tags;
};
class TuningAsset : public SerializableWrapper<Tuning> {
public:
    // Hands both parts on to the base, which keeps the name and the data.
    TuningAsset(std::string name, Tuning data) : SerializableWrapper(std::move(name), std::move(data)) {}
};

// A round trip: the value is registered under a name and loaded back as its own type.
TEST_F(WeakRefAndWrapperTest, ADataAssetRegisteredByNameGivesBackItsValue) {
    engine::Resources::RegisterAsset("TestTuning",
                                     std::make_shared<TuningAsset>("TestTuning", Tuning{2.5f, {"a", "b"}}));
    std::shared_ptr<TuningAsset> asset = engine::Resources::LoadAssetAs<TuningAsset>("TestTuning");
    // Stops the test here on a null result, as the lines below read through the pointer.
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "TestTuning");
    EXPECT_FLOAT_EQ(asset->_pData().speed, 2.5f);
    EXPECT_EQ(asset->_pData().tags, (std::vector<std::string>{"a", "b"}));
    // An unknown name gives null and does not throw.
    EXPECT_EQ(engine::Resources::LoadAssetAs<TuningAsset>("Missing"), nullptr);
}

}  // namespace
