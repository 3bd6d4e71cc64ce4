// Scene bundles: pack, verify, build; and every kind of damage refused by
// its named check before anything is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/object/Script.h"
#include "engine/object/GameObject.h"
#include "engine/resources/SceneBundle.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using engine::BundleEntry;
using engine::BundleFieldType;
using engine::GameObject;
using engine::LogType;
using engine::SceneBundle;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A piece that remembers what it was linked to.
class Marker : public engine::Script {
public:
    // Filled by the kind's link function, in the order of its lookups; the pointers are not owned.
    std::vector<GameObject*> linked;
    // The build function overwrites this, with 1.0 when the settings give no weight, so a 0 left
    // here means it never ran.
    double weight = 0;
};

// Registers one kind with its field list and two functions. The first makes the object and the
// second links it, in separate steps because an object may name one that comes later in the list,
// as A names B. The extra true on "solid" makes that field required; the others may be left out.
void RegisterTestKinds() {
    SceneBundle::RegisterKind(
        "TestBox",
        engine::BundleKind{{{"weight", BundleFieldType::Number}, {"next", BundleFieldType::Link},
                            {"all", BundleFieldType::LinkList}, {"skin", BundleFieldType::Asset},
                            {"solid", BundleFieldType::Bool, true}},
                           [](const engine::BundleObject& o, engine::Transform* parent) {
                               // The object goes under the parent it is given, so Marker sits
                               // below the holder that BuildObjects returns and the tests must
                               // search the children for it.
                               GameObject* go = GameObject::Create("Box", parent);
                               go->AddComponent<Marker>()->weight = o.Number("weight", 1.0);
                               return go;
                           },
                           [](GameObject* built, const engine::BundleObject& o, const engine::BundleLinkLookup& find) {
                               // Only "next" is recorded. "all" and "skin" are declared so that
                               // Open can check them, but they leave no trace in Marker.
                               if (const auto* v = o.Find("next")) built->GetComponent<Marker>()->linked.push_back(find(v->text));
                           }});
}

// Between them the two objects use all five field types. A links forward to B, and B's list names
// B itself.
const std::string kRoom = R"({"objects":[
  {"name":"A","kind":"TestBox","position":[1,2,0],"rotation":[0,0,90],"settings":{"solid":true,"weight":2.5,"next":"B","skin":"skin.png"}},
  {"name":"B","kind":"TestBox","active":false,"settings":{"solid":false,"all":["A","B"]}}
]})";

// Packs a scene with one three-byte texture. The bundle name stays "room", so tests can vary the
// scene text or the scene name alone.
Bytes Room(const std::string& json = kRoom, const std::string& scene = "Room") {
    return SceneBundle::Pack("room", scene, json, {{BundleEntry{"skin.png", "texture", 0, 0, ""}, Bytes{1, 2, 3}}});
}

// A bundle whose manifest is written by hand, sealed with a correct file digest.
Bytes HandMade(const std::string& entries, const Bytes& payload) {
    // Goes round Pack so that entries may carry wrong offsets, names or digests. The seal is
    // right, so Open gets past the file digest and reaches the entry checks.
    return SceneBundle::Seal(R"({"bundle":"room","scene":"Room","entries":[)" + entries + "]}", payload);
}

class SceneBundleTest : public testing_support::EngineFixture {
protected:
    // Kinds must be registered before a test opens a bundle, because Open refuses an object whose
    // kind it does not know.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTestKinds();
    }
};

TEST_F(SceneBundleTest, APackedRoomVerifiesAndBuildsWithItsLinks) {
    const Bytes bytes = Room();
    auto bundle = SceneBundle::Open(bytes, "room");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "room");
    EXPECT_EQ(bundle->sceneName(), "Room");
    ASSERT_EQ(bundle->objects().size(), 2u);
    EXPECT_TRUE(bundle->CheckSceneName("Room"));
    ASSERT_NE(bundle->AssetBytes("skin.png"), nullptr);
    EXPECT_EQ(*bundle->AssetBytes("skin.png"), (Bytes{1, 2, 3}));

    auto holders = bundle->BuildObjects();
    // One holder per object, in the order of the scene's list.
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->name(), "A");
    EXPECT_EQ(holders[0]->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_NEAR(holders[0]->transform()->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(holders[0]->activeSelf());
    EXPECT_FALSE(holders[1]->activeSelf());
    // B's holder is inactive, so the search has to include inactive objects.
    auto* a = holders[0]->GetComponentInChildren<Marker>(true);
    auto* b = holders[1]->GetComponentInChildren<Marker>(true);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->weight, 2.5);
    // The link leads to the object the build function made, not to its holder, and there is
    // exactly one.
    EXPECT_EQ(a->linked, std::vector<GameObject*>{b->gameObject()});

    // Unloading drops the bundle's asset bytes, while the objects already built live on.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(bundle->AssetBytes("skin.png"), nullptr);
    EXPECT_TRUE(engine::IsAlive(holders[0]));  // objects stay
}

TEST_F(SceneBundleTest, EachDamageIsRefusedByItsNamedCheck) {
    const Bytes good = Room();
    const Bytes scene(kRoom.begin(), kRoom.end());
    // The true digest of the scene text, so hand-made entries are right in everything but the part
    // a case spoils.
    const std::string sceneSha = SceneBundle::Sha256Hex(scene.data(), scene.size());
    // Entries of hand-made bundles start after the 12-byte header and the manifest.
    auto at = [&](const std::string& entries, const Bytes& payload, std::uint64_t relative) {
        // The offset's digits change the manifest length: settle it by writing twice.
        std::string e = entries;
        // With a manifest of 200 characters the first pass writes 212. Three digits replace the
        // four of @OFF, so the manifest is now 199 long and the second pass writes 211. The third
        // finds nothing changed and stops.
        for (int pass = 0; pass < 3; ++pass) {
            const std::string manifest = R"({"bundle":"room","scene":"Room","entries":[)" + e + "]}";
            const std::uint64_t start = 12 + manifest.size() + relative;
            std::string next = entries;
            // Every @OFF gets the same start, which is how the overlap case puts two entries on
            // the same bytes.
            for (std::size_t p = next.find("@OFF"); p != std::string::npos; p = next.find("@OFF"))
                next.replace(p, 4, std::to_string(start));
            if (next == e) break;
            e = next;
        }
        return HandMade(e, payload);
    };
    struct Case {
        const char* name;
        Bytes bytes;
        // The check that Open must name as the one that failed.
        const char* check;
    };
    Bytes flipped = good;
    // One bit changes and the file is not sealed again.
    flipped[flipped.size() / 2] ^= 0x40;
    Bytes truncated(good.begin(), good.end() - 10);
    Bytes version = good;
    // This edit and the magic one below are not resealed either, yet the checks expected are
    // "version" and "magic", not "file digest".
    version[4] = 2;
    Bytes magic = good;
    magic[0] = 'X';
    const std::string sceneEntry = R"({"name":"s","kind":"scene","offset":@OFF,"length":)" + std::to_string(scene.size()) +
                                   R"(,"sha256":")" + sceneSha + "\"}";
    std::string bomb = R"({"objects":[{"name":"A","kind":"TestBox","settings":{"weight":)";
    // The brackets balance, so the text is well-formed JSON and only its depth can be the reason
    // to refuse it.
    for (int i = 0; i < 5000; ++i) bomb += "[";
    for (int i = 0; i < 5000; ++i) bomb += "]";
    bomb += "}}]}";
    // Where a case breaks more than one rule, the expected name also fixes the order of the
    // checks. The second overlapping entry has a wrong digest too, but the overlap must be
    // reported first. 1e300 is valid JSON, so it fails as a number, whereas NaN already fails as
    // JSON.
    const Case cases[] = {
        {"flipped byte", flipped, "file digest"},
        {"truncated", truncated, "file digest"},
        {"wrong version", version, "version"},
        {"not a bundle", magic, "magic"},
        {"too small", Bytes{1, 2, 3}, "size"},
        {"over the size cap", Bytes(SceneBundle::kMaxBytes + 1, 0), "size"},
        {"entry past the end",
         at(R"({"name":"s","kind":"scene","offset":@OFF,"length":999999,"sha256":")" + sceneSha + "\"}", scene, 0),
         "entry bounds"},
        {"overlapping entries",
         at(sceneEntry + "," + R"({"name":"t","kind":"texture","offset":@OFF,"length":4,"sha256":"x"})", scene, 0),
         "entry overlap"},
        {"a name with ..",
         at(R"({"name":"../evil","kind":"scene","offset":@OFF,"length":)" + std::to_string(scene.size()) +
                R"(,"sha256":")" + sceneSha + "\"}",
            scene, 0),
         "entry name"},
        {"an entry digest that does not match",
         at(R"({"name":"s","kind":"scene","offset":@OFF,"length":)" + std::to_string(scene.size()) +
                R"(,"sha256":"00"})",
            scene, 0),
         "entry digest"},
        {"unknown kind", Room(R"({"objects":[{"name":"A","kind":"Rocket"}]})"), "kind"},
        {"NaN (not JSON)", Room(R"({"objects":[{"name":"A","kind":"TestBox","settings":{"solid":true,"weight":NaN}}]})"),
         "scene json"},
        {"out of range", Room(R"({"objects":[{"name":"A","kind":"TestBox","position":[1e300,0,0],"settings":{"solid":true}}]})"),
         "number"},
        {"nesting bomb", Room(bomb), "depth"},
        {"wrong type", Room(R"({"objects":[{"name":"A","kind":"TestBox","settings":{"solid":"yes"}}]})"), "field"},
        {"missing required field", Room(R"({"objects":[{"name":"A","kind":"TestBox"}]})"), "field"},
        {"unknown field", Room(R"({"objects":[{"name":"A","kind":"TestBox","code":"rm","settings":{"solid":true}}]})"),
         "field"},
        {"unresolved link",
         Room(R"({"objects":[{"name":"A","kind":"TestBox","settings":{"solid":true,"next":"Nobody"}}]})"), "link"},
        {"unknown asset",
         Room(R"({"objects":[{"name":"A","kind":"TestBox","settings":{"solid":true,"skin":"none.png"}}]})"), "asset"},
        {"not json", Room("{objects"), "scene json"},
    };
    // Compared after the loop: refused bundles must not leave any object in the world.
    const std::size_t objectsBefore = engine::World::Get().objects().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the single error counted below is this case's own.
        ClearLogs();
        std::string failed;
        EXPECT_EQ(SceneBundle::Open(c.bytes, "room", &failed), nullptr);
        EXPECT_EQ(failed, c.check);
        EXPECT_TRUE(HasLogContaining(LogType::Error, std::string("check '") + c.check + "' failed"));
        EXPECT_EQ(CountLogs(LogType::Error), 1);  // the first failed check only
    }
    EXPECT_EQ(engine::World::Get().objects().size(), objectsBefore);

    // A bundle with another scene name is sound and opens; the mismatch shows only when
    // CheckSceneName is asked.
    auto other = SceneBundle::Open(Room(kRoom, "Elsewhere"), "room");
    ASSERT_NE(other, nullptr);
    ClearLogs();
    EXPECT_FALSE(other->CheckSceneName("Room"));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "check 'scene name' failed"));
}

}  // namespace
