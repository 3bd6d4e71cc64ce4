/*
 * Runs engine-object helpers against a fixture that advances the engine frame by frame, so that
 * delays can be checked to the frame. Actions are scheduled on a script and need its object to be
 * active; nothing that waits can run until a test steps the engine. Later tests cover creating
 * objects from registered templates, walking a hierarchy and small geometry helpers. The clip
 * tests use a second fixture whose player writes its animated property into a plain float, so that
 * a pose can be read as a number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/loop/Time.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace Ext = TrelkEngine::Extensions;
using engine::GameObject;
using engine::Vector3;

namespace {
// A script without behaviour of its own, there to carry the scheduled actions.
class Host : public engine::Script {};
class Marker : public engine::Script {
public:
    // Lets a test see whether the template or creation callback really filled in this component.
    int value = 0;
};
}  // namespace

class ExtensionsEngineObjects : public testing_support::EngineFixture {
protected:
    Host* MakeHost(const std::string& name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

TEST_F(ExtensionsEngineObjects, DelayedActionsNeedAnActiveObject) {
    Host* host = MakeHost();
    host->gameObject()->SetActive(false);
    int runs = 0;
    // An inactive object refuses the action: the returned handle is empty and the callback is
    // dropped.
    EXPECT_FALSE(Ext::DoWithDelay(host, [&] { ++runs; }, 0.1f));
    EXPECT_FALSE(Ext::DoAtEndOfFrame(host, [&] { ++runs; }));
    EXPECT_FALSE(Ext::DoOnNextFrame(host, [&] { ++runs; }));
    // Switching the object on again shows that the actions were refused and not put off: 20 frames
    // are a third of a second, well past the 0.1 s delay, and still nothing runs.
    host->gameObject()->SetActive(true);
    Step(20);
    EXPECT_EQ(runs, 0);
}

TEST_F(ExtensionsEngineObjects, DoWithDelayRunsOnceInRealTimeEvenWhenTimeIsStopped) {
    Host* host = MakeHost();
    // With game time stopped, a delay counted in scaled time would not end, so the run below has
    // to come from real time.
    engine::Time::timeScale(0.0f);
    int runs = 0;
    engine::CoroutineHandle h = Ext::DoWithDelay(host, [&] { ++runs; }, 0.5f);
    EXPECT_TRUE(h);
    Step(20);  // a third of a second
    EXPECT_EQ(runs, 0);
    // Now 40 frames, about 0.67 s, have passed, which is beyond the 0.5 s delay.
    Step(20);
    EXPECT_EQ(runs, 1);
    Step(60);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(h.IsDone());
}

TEST_F(ExtensionsEngineObjects, EndOfFrameAndNextFrame) {
    Host* host = MakeHost();
    int endOfFrame = 0, nextFrame = 0;
    Ext::DoAtEndOfFrame(host, [&] { ++endOfFrame; });
    Ext::DoOnNextFrame(host, [&] { ++nextFrame; });
    EXPECT_EQ(endOfFrame + nextFrame, 0);  // never inside the call
    // One frame is enough for the end-of-frame action. The next-frame action is checked after the
    // second Step, and the three further frames show that neither repeats.
    Step();
    EXPECT_EQ(endOfFrame, 1);
    Step();
    EXPECT_EQ(nextFrame, 1);
    Step(3);
    EXPECT_EQ(endOfFrame, 1);
    EXPECT_EQ(nextFrame, 1);
}

TEST_F(ExtensionsEngineObjects, PendingActionsDieWithTheirScript) {
    Host* host = MakeHost();
    int runs = 0;
    Ext::DoWithDelay(host, [&] { ++runs; }, 0.1f);
    engine::CoroutineHandle stopped = Ext::DoOnNextFrame(host, [&] { ++runs; });
    // The handle is taken by reference and emptied, so the caller can't go on to use a stopped
    // coroutine.
    Ext::StopCoroutine(host, stopped);
    EXPECT_FALSE(stopped);
    // Switching the object off also ends the delayed action that is still waiting; the 30 frames
    // that follow cover its 0.1 s several times over.
    host->gameObject()->SetActive(false);
    Step(30);
    EXPECT_EQ(runs, 0);
    engine::CoroutineHandle none;
    // A null script and an empty handle are both accepted and do nothing.
    Ext::StopCoroutine(nullptr, none);
    EXPECT_FALSE(none);
}

TEST_F(ExtensionsEngineObjects, FrameAndRealTimeInvocations) {
    Host* host = MakeHost();
    struct Case { int frames; int runsAfterCall; int stepsUntilRun; };
    // A count of zero or less runs the action inside the call itself. Otherwise it runs on exactly
    // that step: for 5 it is still waiting after four steps and has run after the fifth.
    const Case cases[] = {{0, 1, 0}, {-3, 1, 0}, {1, 0, 1}, {2, 0, 2}, {5, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        int runs = 0;
        Ext::Invoke_AfterFrames(host, [&] { ++runs; }, c.frames);
        EXPECT_EQ(runs, c.runsAfterCall);
        // Starts at 1 to stop one step short, so that the check below sees the count still at 0
        // just before the step that is due.
        for (int i = 1; i < c.stepsUntilRun; ++i) Step();
        if (c.stepsUntilRun > 0) {
            EXPECT_EQ(runs, 0);
            Step();
        }
        EXPECT_EQ(runs, 1);
        Step(3);
        EXPECT_EQ(runs, 1);
    }
    // Stopping game time proves that the delays below are real ones. A zero delay runs within the
    // call.
    engine::Time::timeScale(0.0f);
    int real = 0;
    Ext::Invoke_TimeScaleIndependent(host, [&] { ++real; }, 0.0f);
    EXPECT_EQ(real, 1);
    Ext::Invoke_TimeScaleIndependent(host, [&] { ++real; }, 0.25f);
    // 0.2 s is short of the 0.25 s delay, and the 0.1 s added below takes the total to 0.3 s, past
    // it.
    StepSeconds(0.2);
    EXPECT_EQ(real, 1);
    StepSeconds(0.1);
    EXPECT_EQ(real, 2);
}

TEST_F(ExtensionsEngineObjects, NamedInvocations) {
    Host* host = MakeHost();
    int once = 0, repeats = 0;
    Ext::Invoke(host, "Once", [&] { ++once; }, 0.1f);
    Ext::InvokeRepeating(host, "Tick", [&] { ++repeats; }, 0.1f);
    // The interval is also the wait before the first run: ticks at 0.1, 0.2 and 0.3 s make three.
    // A first run at once would have made four.
    StepSeconds(0.35);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
    // Cancelling goes by name, so it must match the name given to InvokeRepeating.
    Ext::CancelInvoke(host, "Tick");
    StepSeconds(0.5);
    EXPECT_EQ(repeats, 3);
}

TEST_F(ExtensionsEngineObjects, InstantiateReturnsTheComponentOrLogs) {
    // A template is a function that builds the object. The instance gets " (Clone)" after its
    // name, and the messages below quote that full name.
    engine::Resources::RegisterTemplate("WithMarker", [] {
        GameObject* go = GameObject::Create("WithMarker");
        go->AddComponent<Marker>()->value = 7;
        return go;
    });
    engine::Resources::RegisterTemplate("Plain", [] { return GameObject::Create("Plain"); });
    Marker* m = Ext::Instantiate<Marker>(nullptr, "WithMarker");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->value, 7);
    EXPECT_EQ(m->gameObject()->name(), "WithMarker (Clone)");
    EXPECT_TRUE(logs().empty());

    // The template exists but lacks the component. That gives null and an error, as a missing
    // template does, yet with a different message and with an object left in the scene.
    EXPECT_EQ(Ext::Instantiate<Marker>(nullptr, "Plain"), nullptr);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "Object \"Plain (Clone) (GameObject)\" does not have component \"" +
                                                   engine::FullTypeNameOf<Marker>() + "\" attached"));
    EXPECT_NE(GameObject::Find("Plain (Clone)"), nullptr);  // the clone stays

    EXPECT_EQ(Ext::Instantiate<Marker>(nullptr, "Missing"), nullptr);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "Couldn't load prefab \"Missing\" from resources"));
}

TEST_F(ExtensionsEngineObjects, EnsureComponentAddsOnlyWhenMissing) {
    GameObject* go = GameObject::Create("E");
    int created = 0;
    // The callback runs only when the component had to be added, which makes it the place for
    // first-time values. The second call finds the same Marker through the transform and leaves
    // its value at 3.
    Marker* first = Ext::EnsureComponent<Marker>(go, [&](Marker* m) {
        ++created;
        m->value = 3;
    });
    Marker* again = Ext::EnsureComponent<Marker>(go->transform(), [&](Marker*) { ++created; });
    EXPECT_EQ(first, again);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(first->value, 3);
    EXPECT_NE(Ext::EnsureComponent<Host>(go), nullptr);
}

TEST_F(ExtensionsEngineObjects, NamesLayersTagsAndDeepSearch) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* x = GameObject::Create("X", b->transform());
    GameObject* other = GameObject::Create("Other", root->transform());
    GameObject* shallowX = GameObject::Create("X", other->transform());
    // An inactive object in the middle of the chain makes sure that the helpers below don't stop
    // at it: X under B still gets its layer and tag and can be found.
    b->SetActive(false);
    EXPECT_EQ(Ext::GetFullName(root), "/Root");
    // The separator also stands in front of the first name, so a root's full name begins with it.
    EXPECT_EQ(Ext::GetFullName(a, '.'), ".Root.A");
    EXPECT_EQ(Ext::GetFullName(x->transform()), "/Root/A/B/X");

    // Layer 40 is logged but still applied to the whole tree, while layer 5 further down goes
    // without a log entry.
    Ext::SetLayerRecursively(root, 40);
    EXPECT_TRUE(HasLog(engine::LogType::Log, "Layer: 40"));
    for (GameObject* g : {root, a, b, x, other}) EXPECT_EQ(g->layer(), 40);
    ClearLogs();
    // Only A and what lies below it change; Root keeps 40.
    Ext::SetLayerRecursively(a, 5);
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(x->layer(), 5);
    EXPECT_EQ(root->layer(), 40);
    Ext::SetTagRecursively(a, "Player");
    EXPECT_EQ(x->tag(), "Player");
    EXPECT_EQ(other->tag(), "Untagged");

    // A and Other are searched level by level: Other's direct child X is found
    // inside Other's subtree only after A's whole subtree, which holds the deep X.
    EXPECT_EQ(Ext::FindChildDeep(root->transform(), "X"), x->transform());
    EXPECT_EQ(Ext::FindChildDeep(other->transform(), "X"), shallowX->transform());
    // A name with slashes is followed as a path from the starting object.
    EXPECT_EQ(Ext::FindChildDeep(root->transform(), "A/B"), b->transform());
    EXPECT_EQ(Ext::FindChildDeep(root->transform(), "Nope"), nullptr);
}

TEST_F(ExtensionsEngineObjects, HardDestroyClearsTheReference) {
    GameObject* go = GameObject::Create("Doomed");
    engine::Ref<GameObject> ref(go);
    // The pointer is taken by reference and set to null at once. The separate Ref is checked after
    // a frame, which leaves time for a destruction that waits for the frame's end.
    Ext::hardDestroyGameObject(go);
    EXPECT_EQ(go, nullptr);
    Step();
    EXPECT_FALSE(ref);
    GameObject* none = nullptr;
    Ext::hardDestroyGameObject(none);
}

TEST_F(ExtensionsEngineObjects, ColourHashAndPlacementTests) {
    struct Case { engine::Color c; const char* text; };
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F, where rounding would give 80.
    // Alpha is left out, so a fully transparent white is still "#FFFFFF".
    const Case cases[] = {{{1, 0.5f, 0, 1}, "#FF7F00"}, {{0, 0, 0, 0.5f}, "#000000"}, {{1, 1, 1, 0}, "#FFFFFF"},
                          {{0.2f, 0.4f, 0.6f, 1}, "#336699"}};
    for (const Case& c : cases) EXPECT_EQ(Ext::ToRGBHash(c.c), c.text);

    engine::Transform* viewer = GameObject::Create("Viewer")->transform();
    engine::Transform* thing = GameObject::Create("Thing")->transform();
    thing->position({0, 0, 3});
    EXPECT_TRUE(Ext::IsInfrontOf(thing, viewer));
    // The thing is exactly 3 units ahead, and the distance has to be greater than the given
    // minimum, so 3 is not enough.
    EXPECT_FALSE(Ext::IsInfrontOf(thing, viewer, 3.0f));
    // Half a turn about y makes the viewer face -z, with the thing now behind it.
    viewer->rotation(engine::Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(Ext::IsInfrontOf(thing, viewer));

    std::vector<Vector3> corners;
    // Centre 1,1,1 and size 2,4,6 give half sizes 1,2,3, so the corners run from (0,-1,-2) to
    // (2,3,4). The order is part of the contract: the highest corner comes first, its neighbour in
    // x second and the lowest corner last.
    Ext::ForEachCorner(engine::Bounds({1, 1, 1}, {2, 4, 6}), [&](const Vector3& p) { corners.push_back(p); });
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_TRUE(corners[0] == Vector3(2, 3, 4));
    EXPECT_TRUE(corners[1] == Vector3(0, 3, 4));
    EXPECT_TRUE(corners[4] == Vector3(2, -1, -2));
    EXPECT_TRUE(corners[7] == Vector3(0, -1, -2));
}

// ---- clip poses ----

namespace {
// "Open" runs v from 0 to 10 in a second and stops; "Spin" loops v from 0 to
// 4 over two seconds, so its last frame differs from its first.
struct Posed {
    engine::ClipPlayer* anim = nullptr;
    // Starts outside the range of both clips, so that a property nobody has written can't pass for
    // a first frame at 0.
    float v = -1.0f;
};

std::shared_ptr<engine::AnimationClip> LinearClip(const std::string& name, float length, float end,
                                                  engine::WrapMode mode) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("v", engine::AnimationCurve::Linear(0, 0, length, end));
    clip->wrapMode(mode);
    return clip;
}
}  // namespace

class ExtensionsClipPoses : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        posed.anim = GameObject::Create("Door")->AddComponent<engine::ClipPlayer>();
        // Keeps the player still until a test starts a clip by name.
        posed.anim->playAutomatically(false);
        // Each sample of "v" lands in posed.v, which is how the tests read the pose that is shown.
        posed.anim->BindProperty("v", [this](float v) { posed.v = v; });
        // "Open" becomes the default clip, the one used when no name is given; "Spin" can only be
        // reached by name.
        posed.anim->clip(LinearClip("Open", 1.0f, 10.0f, engine::WrapMode::Once));
        posed.anim->AddClip(LinearClip("Spin", 2.0f, 4.0f, engine::WrapMode::Loop));
    }
    // Plays name for half its length, so the pose functions start from mid-clip.
    void HalfWayThrough(const std::string& name) {
        posed.anim->Play(name);
        // Half of each clip puts v near 5 for "Open" and near 2 for "Spin", clear of the end
        // values 0, 10 and 4 that the pose tests expect.
        StepSeconds(name == "Open" ? 0.5 : 1.0);
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(posed.anim->IsPlaying(name));
        ASSERT_GT(posed.v, 1.0f);
    }
    Posed posed;
};

TEST_F(ExtensionsClipPoses, PosesShowTheEndFramesAndLeaveNothingPlaying) {
    using PoseFn = void (*)(engine::ClipPlayer*, const std::string&);
    struct Case {
        const char* what;
        PoseFn pose;
        std::string name;      // empty: the default clip
        std::string playing;   // playing before the call
        float shown;
    };
    // The looping row is the delicate one: time 2.0 in a clip two seconds long would wrap round to
    // the start and show 0, so the last frame has to be taken without wrapping, as 4. The rows
    // with another clip playing show that the old clip must not write over the new pose.
    const Case cases[] = {
        {"first, default clip", &Ext::SetToFirstFrameOfAnim, "", "Open", 0.0f},
        {"first, named", &Ext::SetToFirstFrameOfAnim, "Spin", "Spin", 0.0f},
        {"first, while another plays", &Ext::SetToFirstFrameOfAnim, "Spin", "Open", 0.0f},
        {"last, default clip", &Ext::SetToLastFrameOfAnim, "", "Open", 10.0f},
        {"last, looping clip shows its end", &Ext::SetToLastFrameOfAnim, "Spin", "Spin", 4.0f},
        {"last, while another plays", &Ext::SetToLastFrameOfAnim, "Open", "Spin", 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player is shared by all rows, so each one first starts its own clip and moves away
        // from the pose that the row before left behind.
        HalfWayThrough(c.playing);
        c.pose(posed.anim, c.name);
        EXPECT_FLOAT_EQ(posed.v, c.shown);
        EXPECT_FALSE(posed.anim->isPlaying());
        Step(10);
        EXPECT_FLOAT_EQ(posed.v, c.shown);  // held: nothing moves it on
    }
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(ExtensionsClipPoses, RewindAndPlayRestartsFromTheFirstFrame) {
    // Play alone would keep the time of a clip already playing.
    HalfWayThrough("Open");
    Ext::RewindAndPlay(posed.anim);
    EXPECT_TRUE(posed.anim->IsPlaying("Open"));
    // The time is back at 0 before any frame has run, so the rewind happens in the call and not on
    // the next step.
    EXPECT_EQ(posed.anim->time(), 0.0f);
    Step();
    // One frame into a clip that climbs 10 per second.
    EXPECT_NEAR(posed.v, 10.0f * kFrame, 1e-4f);

    // Another clip playing is stopped first.
    HalfWayThrough("Spin");
    Ext::RewindAndPlay(posed.anim, "Open");
    EXPECT_TRUE(posed.anim->IsPlaying("Open"));
    EXPECT_EQ(posed.anim->time(), 0.0f);

    // The player's own playing-clip name works as the name, though stopping clears it.
    HalfWayThrough("Spin");
    Ext::RewindAndPlay(posed.anim, posed.anim->playingClipName());
    // "Open" is the default clip, so naming "Spin" here shows that the requested clip was started
    // and not merely some clip.
    EXPECT_TRUE(posed.anim->IsPlaying("Spin"));
    EXPECT_EQ(posed.anim->time(), 0.0f);
}

TEST_F(ExtensionsClipPoses, MissingPlayerOrClipIsLoggedAndChangesNothing) {
    HalfWayThrough("Open");
    const float shown = posed.v;
    // No clip is called "Close". The name has to be looked up before anything is stopped, or the
    // running clip would be lost to a mistyped name.
    Ext::SetToFirstFrameOfAnim(posed.anim, "Close");
    Ext::SetToLastFrameOfAnim(posed.anim, "Close");
    Ext::RewindAndPlay(posed.anim, "Close");
    EXPECT_TRUE(posed.anim->IsPlaying("Open"));
    EXPECT_FLOAT_EQ(posed.v, shown);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[Extensions] RewindAndPlay: no clip named \"Close\""));

    // A player without any clips: with no name given there is no default to fall back on.
    engine::ClipPlayer* bare = GameObject::Create("Bare")->AddComponent<engine::ClipPlayer>();
    Ext::SetToLastFrameOfAnim(bare);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[Extensions] SetToLastFrameOfAnim: the clip player has no default clip"));
    Ext::RewindAndPlay(nullptr);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[Extensions] RewindAndPlay needs a clip player"));
    // Three calls with "Close", one on the bare player and one with null: each logs exactly one
    // error.
    EXPECT_EQ(CountLogs(engine::LogType::Error), 5);
}
