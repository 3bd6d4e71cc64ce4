// The retained draw list: what the renderer receives after a change is what a
// canvas built from scratch with that change draws, for every kind of change,
// made between frames or inside a frame's update.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// One drawn quad as the device received it.
struct DrawnQuad {
    // The corners stay in the order they were sent, and that order counts when quads are compared.
    // The texture is not owned and is compared by address; null means an untextured quad.
    ScreenVertex v[4];
    const Texture* texture = nullptr;
    ScreenClip clip;
};

// Compared exactly, with no tolerance: a retained quad has to hold the very numbers a rebuilt one
// gets, and a tolerance would let small drift through.
bool Same(const ScreenVertex& a, const ScreenVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

bool Same(const DrawnQuad& a, const DrawnQuad& b) {
    for (int i = 0; i < 4; ++i)
        if (!Same(a.v[i], b.v[i])) return false;
    // When clipping is off in both quads, their rectangles and softness are ignored, as leftover
    // values there do not affect the picture.
    return a.texture == b.texture && a.clip.enabled == b.clip.enabled &&
           (!a.clip.enabled || (a.clip.rect == b.clip.rect && a.clip.softness.x == b.clip.softness.x &&
                                a.clip.softness.y == b.clip.softness.y));
}

// Index of the first quad that differs, or -1 when both runs are equal.
int FirstDifference(const std::vector<DrawnQuad>& a, std::size_t aFrom, const std::vector<DrawnQuad>& b,
                    std::size_t bFrom, std::size_t count) {
    // Neither range is checked against its vector, so callers settle the sizes first, by an
    // assertion or by comparing them earlier in the same || expression. The result counts from the
    // start of the ranges, not of the vectors.
    for (std::size_t i = 0; i < count; ++i)
        if (!Same(a[aFrom + i], b[bFrom + i])) return static_cast<int>(i);
    return -1;
}

// Keeps the screen triangles of the last frame, as quads (the UI draws nothing else).
class CapturingDevice final : public RenderDevice {
public:
    // `frame` fills up while drawing goes on; `last` is the finished copy that the tests read, so
    // they see whole frames only.
    std::vector<DrawnQuad> frame, last;

    const GraphicsInfo& info() const override { return info_; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override { frame.clear(); }
    void BeginCamera(const CameraSetup&) override {}
    void DrawMesh(const Mesh&, int, const Matrix4x4&, const DrawState&) override {}
    void DrawImmediate(PrimitiveTopology, const ImmediateVertex*, std::size_t, const Matrix4x4&,
                       const DrawState&) override {}
    void DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                    std::size_t indexCount, const Texture* texture, const ScreenClip& clip) override {
        // Quads as the UI sends them: 0 1 2, 0 2 3 over each four vertices.
        ASSERT_EQ(indexCount, vertexCount / 4 * 6);
        // Splits each call into single quads, so the comparisons do not depend on how the UI
        // groups quads into draw calls.
        for (std::size_t q = 0; q < vertexCount / 4; ++q) {
            // Indices count from the start of this call's vertices: the second quad begins at 4
            // and ends at 7. A failed assertion leaves the function, so the remaining quads of the
            // call go unrecorded.
            ASSERT_EQ(indices[q * 6], q * 4);
            ASSERT_EQ(indices[q * 6 + 5], q * 4 + 3);
            DrawnQuad d;
            for (int i = 0; i < 4; ++i) d.v[i] = vertices[q * 4 + static_cast<std::size_t>(i)];
            d.texture = texture;
            d.clip = clip;
            frame.push_back(d);
        }
    }
    void EndFrame() override { last = frame; }
    bool ReadPixels(Texture2D&) override { return false; }
    void ReleaseTexture(const Texture&) override {}
    void ReleaseMesh(const Mesh&) override {}

private:
    GraphicsInfo info_;
};

// Runs a change once, inside the frame's update (after the frame's first layout).
class ChangeInUpdate : public Script {
public:
    // Empty until a test sets it, so the frames before that do nothing here.
    std::function<void()> change;
    void OnUpdate() override {
        if (!change) return;
        // Taken out and cleared before the call, so that later frames do not repeat the change.
        // The explicit reset is needed because a moved-from std::function is left in an
        // unspecified state and might still test as set.
        auto c = std::move(change);
        change = nullptr;
        c();
    }
};

// Everything a change can touch, in one canvas.
struct Scene {
    // These pointers own nothing. A change may destroy what one of them points to, so the tests do
    // not touch a scene's members after running a change on it.
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Image* plain = nullptr;
    Image* sprited = nullptr;
    Text* text = nullptr;
    RectTransform* row = nullptr;  // holds `first` and `second`
    Image* first = nullptr;
    Image* second = nullptr;
    Canvas* nested = nullptr;  // sorts on its own
    Image* nestedImage = nullptr;
    RectTransform* plainParent = nullptr;  // a transform without a rectangle in between
    Image* underPlain = nullptr;
};

class RetainedDrawListTest : public ui_test::UIFixture {
public:
    // What the cases reach.
    std::shared_ptr<Texture2D> texture;
    // Images are given raw pointers from get(), so resetting `sprite` takes it away while images
    // still refer to it. Both scenes of a test share it, so one reset reaches both.
    std::shared_ptr<Sprite> sprite, otherSprite;
    static Image* AddImage(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
        return MakeImage(parent, name, pos, size);
    }

protected:
    CapturingDevice* device = nullptr;

    void SetUp() override {
        UIFixture::SetUp();
        auto d = std::make_unique<CapturingDevice>();
        // Has to be read before the move below hands the device over; the fixture keeps this
        // pointer only to read frames back.
        device = d.get();
        RenderSystem::Install(std::move(d));
        texture = std::make_shared<Texture2D>(64, 32);
        // Two equal halves of one texture, so swapping them shows in the texture coordinates and
        // not in the texture pointer.
        sprite = Sprite::Create(texture, Rect{0, 0, 32, 32});
        otherSprite = Sprite::Create(texture, Rect{32, 0, 32, 32});
    }

    // Canvases of one scene sort within [base - 10, base + 10], so two scenes never interleave.
    Scene Build(int base) {
        // The canvas sorts at `base` and the nested one at base + 5, which one of the changes
        // moves to base - 5, so both stay inside the range.
        Scene s;
        s.canvas = MakeCanvas("Canvas" + std::to_string(base), base);
        s.scaler = s.canvas->gameObject()->AddComponent<CanvasScaler>();
        s.scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        s.scaler->referenceResolution({400, 300});
        Transform* root = s.canvas->transform();
        s.panel = MakeRect(root, "Panel", {0, 0}, {300, 200});
        s.group = s.panel->gameObject()->AddComponent<CanvasGroup>();
        // Below 1 from the start, so that disabling the group alters the drawn colours too.
        s.group->alpha(0.8f);
        s.mask = s.panel->gameObject()->AddComponent<RectMask2D>();
        s.mask->softness({4, 2});
        s.plain = MakeImage(s.panel, "Plain", {-100, 50}, {60, 40});
        s.plain->color(Color{0.2f, 0.4f, 0.6f, 1.0f});
        s.sprited = MakeImage(s.panel, "Sprited", {100, 50}, {60, 40});
        s.sprited->sprite(sprite.get());
        RectTransform* label = MakeRect(s.panel, "Label", {0, -20}, {200, 40});
        s.text = label->gameObject()->AddComponent<Text>();
        s.text->text("Score <b>120</b>");
        s.text->fontSize(16);
        s.row = MakeRect(s.panel, "Row", {0, -80}, {200, 30});
        s.first = MakeImage(s.row, "First", {-40, 0}, {50, 20});
        s.first->color(Color::red());
        s.second = MakeImage(s.row, "Second", {-20, 0}, {50, 20});  // overlaps First, drawn over it
        s.second->color(Color::green());
        // A child of the root and not of the panel, so the panel's mask and group do not reach it.
        // Moving First in here therefore takes it out of both as well.
        RectTransform* nestedRect = MakeRect(root, "Nested", {0, 120}, {100, 40});
        s.nested = nestedRect->gameObject()->AddComponent<Canvas>();
        s.nested->overrideSorting(true);
        s.nested->sortingOrder(base + 5);
        s.nestedImage = MakeImage(nestedRect, "NestedImage", {0, 0}, {80, 30});
        s.nestedImage->color(Color::blue());
        // Made with GameObject::Create and not as a UI rect, which gives it a plain transform.
        // Moving it must still move the image below it.
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetParent(root, false);
        holder->transform()->localPosition(Vector3(-150, -120, 0));
        s.underPlain = MakeImage(holder->transform(), "UnderPlain", {0, 0}, {30, 30});
        // This is the image's own rectangle. The transform without one is its parent(), which is
        // how the pose change gets to it.
        s.plainParent = s.underPlain->rectTransform();
        return s;
    }

    // Runs one frame and returns a copy of its quads, so earlier results survive the frames that
    // follow.
    std::vector<DrawnQuad> Frame() {
        Step();
        return device->last;
    }
};

struct ChangeCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // spaces only.
    const char* name;
    // The scene is an argument so that one change can run on two scenes; the test gives access to
    // the shared sprites and AddImage.
    std::function<void(Scene&, RetainedDrawListTest&)> change;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Filled on the first call, when GoogleTest registers the tests and no fixture exists yet, so the
// lambdas capture nothing and get what they need as arguments. A new entry must alter the picture,
// since both parameterised tests fail a change that draws nothing different.
const std::vector<ChangeCase>& Changes() {
    static const std::vector<ChangeCase> cases = {
        {"rect size", [](Scene& s, auto&) { s.plain->rectTransform()->sizeDelta({80, 50}); }},
        {"anchors", [](Scene& s, auto&) { s.plain->rectTransform()->SetAnchors({0, 0}, {0.5f, 0.5f}); }},
        {"pivot", [](Scene& s, auto&) { s.sprited->rectTransform()->pivot({0, 1}); }},
        {"offsets", [](Scene& s, auto&) { s.first->rectTransform()->offsetMin({-70, -15}); }},
        {"anchored position of a parent", [](Scene& s, auto&) { s.row->anchoredPosition({30, -70}); }},
        {"rotation of a parent", [](Scene& s, auto&) { s.row->localRotation(Quaternion::Euler(0, 0, 30)); }},
        {"scale of a parent", [](Scene& s, auto&) { s.panel->localScale(Vector3(1.5f, 0.5f, 1)); }},
        {"pose of a transform without a rectangle",
         [](Scene& s, auto&) { s.plainParent->parent()->localPosition(Vector3(-100, -60, 0)); }},
        {"text", [](Scene& s, auto&) { s.text->text("Score <b>9999</b>"); }},
        {"text of the same length", [](Scene& s, auto&) { s.text->text("Score <b>121</b>"); }},
        {"font size", [](Scene& s, auto&) { s.text->fontSize(22); }},
        {"font style", [](Scene& s, auto&) { s.text->fontStyle(FontStyle::Italic); }},
        {"alignment", [](Scene& s, auto&) { s.text->alignment(TextAnchor::MiddleRight); }},
        {"line spacing and wrapping",
         [](Scene& s, auto&) {
             // Line spacing cannot show on a single line, so the text grows first; Overflow lets
             // lines run past the label's height of 40.
             s.text->text("one two three four five six seven eight");
             s.text->lineSpacing(1.5f);
             s.text->verticalOverflow(VerticalWrapMode::Overflow);
         }},
        {"text colour", [](Scene& s, auto&) { s.text->color(Color::yellow()); }},
        {"image colour", [](Scene& s, auto&) { s.plain->color(Color{1, 0.5f, 0, 0.5f}); }},
        {"tint", [](Scene& s, auto&) { s.first->CrossFadeColor(Color::gray(), 0.0f, true, true); }},
        {"sprite", [](Scene& s, RetainedDrawListTest& t) { s.sprited->sprite(t.otherSprite.get()); }},
        {"sprite removed", [](Scene& s, auto&) { s.sprited->sprite(nullptr); }},
        {"sprite destroyed", [](Scene&, RetainedDrawListTest& t) { t.sprite.reset(); }},
        {"fill",
         [](Scene& s, auto&) {
             // The amount applies to filled images, so the type has to change along with it.
             s.sprited->type(Image::Type::Filled);
             s.sprited->fillAmount(0.25f);
         }},
        {"preserve aspect", [](Scene& s, auto&) { s.sprited->preserveAspect(true); }},
        {"mask softness", [](Scene& s, auto&) { s.mask->softness({10, 10}); }},
        {"mask disabled", [](Scene& s, auto&) { s.mask->enabled(false); }},
        {"mask rectangle", [](Scene& s, auto&) { s.panel->sizeDelta({150, 120}); }},
        {"canvas group alpha", [](Scene& s, auto&) { s.group->alpha(0.3f); }},
        {"canvas group alpha to zero", [](Scene& s, auto&) { s.group->alpha(0.0f); }},
        {"canvas group disabled", [](Scene& s, auto&) { s.group->enabled(false); }},
        {"graphic disabled", [](Scene& s, auto&) { s.first->enabled(false); }},
        {"object deactivated", [](Scene& s, auto&) { s.row->gameObject()->SetActive(false); }},
        {"object reactivated",
         [](Scene& s, auto&) {
             // Switching First off and on again would by itself leave the picture as it was, and
             // the check for a visible change would fail. Leaving Second off makes the difference,
             // while First has to come back correctly.
             s.second->gameObject()->SetActive(false);
             s.first->gameObject()->SetActive(false);
             s.first->gameObject()->SetActive(true);
         }},
        {"reparented", [](Scene& s, auto&) { s.plain->transform()->SetParent(s.row, false); }},
        {"moved to another canvas", [](Scene& s, auto&) { s.first->transform()->SetParent(s.nested->transform(), false); }},
        {"sibling order", [](Scene& s, auto&) { s.second->transform()->SetAsFirstSibling(); }},
        {"graphic added", [](Scene& s, auto& t) { t.AddImage(s.row, "Added", {30, 0}, {20, 20}); }},
        {"graphic destroyed", [](Scene& s, auto&) { Object::DestroyImmediate(s.first->gameObject()); }},
        {"nested canvas order", [](Scene& s, auto&) { s.nested->sortingOrder(s.canvas->sortingOrder() - 5); }},
        {"nested canvas disabled", [](Scene& s, auto&) { s.nested->enabled(false); }},
        {"nested canvas sorts with its parent", [](Scene& s, auto&) { s.nested->overrideSorting(false); }},
        {"screen size", [](Scene&, auto&) { Screen::SetSize(1024, 700); }},
        {"scaler", [](Scene& s, auto&) { s.scaler->referenceResolution({500, 250}); }},
    };
    return cases;
}

// Adds the parameter to the fixture, so each TEST_P runs once per entry of Changes() while the
// TEST_F tests keep the plain fixture.
class RetainedDrawListChangeTest : public RetainedDrawListTest,
                                   public ::testing::WithParamInterface<ChangeCase> {};

// Changed after a frame, the next frame draws what a canvas built with the change draws.
TEST_P(RetainedDrawListChangeTest, AfterAFrameDrawsAsACanvasBuiltWithIt) {
    const ChangeCase& c = GetParam();
    Scene kept = Build(0);
    Frame();
    // The second frame is the reference: it follows a frame with nothing changed in between, so
    // the change meets a retained list and not a first build.
    const std::vector<DrawnQuad> before = Frame();
    c.change(kept, *this);
    // Built after the first change because some changes reach beyond the scene. A new screen size
    // is already in force here, and once `sprite` is reset, Build passes a null sprite, so the
    // kept image is compared with one that has none.
    Scene fresh = Build(1000);  // never drawn before: every quad built from scratch
    c.change(fresh, *this);
    const std::vector<DrawnQuad> after = Frame();
    // Both scenes are in this frame. Orders near 0 draw before those near 1000, so the kept scene
    // fills the first half and the fresh one the second; an odd count would mean that the two
    // differ.
    ASSERT_EQ(after.size() % 2, 0u);
    const std::size_t half = after.size() / 2;
    EXPECT_EQ(FirstDifference(after, 0, after, half, half), -1);
    // Keeps a case from passing by doing nothing. The sizes are compared first, so the quads are
    // compared only when both runs have the same length.
    const bool changed = before.size() != half || FirstDifference(before, 0, after, 0, half) != -1;
    EXPECT_TRUE(changed) << "the change draws nothing different";
}

// Made by a script in the frame's update, the change is drawn in that frame, as the next
// frame (laid out afresh at its start) draws it.
TEST_P(RetainedDrawListChangeTest, InsideAFrameIsDrawnInThatFrame) {
    const ChangeCase& c = GetParam();
    Scene s = Build(0);
    // Created before the first frame, so the script is already in the scene when it is handed a
    // change.
    auto* script = GameObject::Create("Changer")->AddComponent<ChangeInUpdate>();
    Frame();
    const std::vector<DrawnQuad> before = Frame();
    // Capturing by reference works because the change runs inside the next Frame call, while `c`
    // and `s` are still in scope.
    script->change = [&] { c.change(s, *this); };
    const std::vector<DrawnQuad> during = Frame();
    // The script has dropped its change by now, so this frame only lays out and draws the state
    // that the change left.
    const std::vector<DrawnQuad> next = Frame();
    ASSERT_EQ(during.size(), next.size());
    EXPECT_EQ(FirstDifference(during, 0, next, 0, next.size()), -1);
    const bool changed = before.size() != during.size() || FirstDifference(before, 0, during, 0, during.size()) != -1;
    EXPECT_TRUE(changed) << "the change was not drawn in its own frame";
}

INSTANTIATE_TEST_SUITE_P(EveryChange, RetainedDrawListChangeTest, ::testing::ValuesIn(Changes()),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             // Parameter names may not hold spaces, so each word is joined on with
                             // a capital: "rect size" becomes "RectSize".
                             std::string name;
                             bool up = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (*p == ' ') {
                                     up = true;
                                     continue;
                                 }
                                 // std::toupper is undefined for negative values other than EOF,
                                 // which a plain char can hold, hence the cast to unsigned char.
                                 name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                 up = false;
                             }
                             return name;
                         });

// A tint fading over time is drawn at each frame's point of the fade, then stays at its end.
TEST_F(RetainedDrawListTest, AFadingTintIsDrawnEveryFrameUntilItEnds) {
    Scene s = Build(0);
    Frame();
    // First is pure red, and fading to black keeps its green and blue at 0 throughout. That is how
    // redOfFirst picks it out among the untextured quads, even once it is fully black.
    s.first->CrossFadeColor(Color::black(), 0.05f, true, true);
    std::vector<float> reds;
    auto redOfFirst = [&](const std::vector<DrawnQuad>& quads) {
        for (const DrawnQuad& q : quads)
            if (q.texture == nullptr && q.v[0].color.g == 0.0f && q.v[0].color.b == 0.0f) return q.v[0].color.r;
        // Finding no quad cannot pass unnoticed: the last value must be exactly 0, and a rise from
        // -1 back to 0 would break the check that values never increase.
        return -1.0f;
    };
    // Six frames have to outlast the 0.05 second fade, so that the last reading comes after its
    // end.
    for (int i = 0; i < 6; ++i) reds.push_back(redOfFirst(Frame()));
    for (std::size_t i = 1; i < reds.size(); ++i) EXPECT_LE(reds[i], reds[i - 1]);
    // The loop above would accept a constant run; this asks the fade to have moved by the second
    // frame.
    EXPECT_LT(reds[1], reds[0]);
    EXPECT_EQ(reds.back(), 0.0f);
}

// Nothing changed: the same vertices are handed over again and nothing is rebuilt.
TEST_F(RetainedDrawListTest, AnUnchangedFrameDrawsTheSameQuads) {
    Build(0);
    Frame();
    const std::vector<DrawnQuad> a = Frame();
    const std::vector<DrawnQuad> b = Frame();
    // Two empty frames would compare equal, so something must have been drawn for the test to mean
    // anything.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(FirstDifference(a, 0, b, 0, a.size()), -1);
    // The quads the UI lists for other readers are the ones drawn.
    const std::vector<UIQuad> listed = Quads();
    // Equal counts are needed before the loop reads b[i] alongside listed[i].
    ASSERT_EQ(listed.size(), b.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        ScreenVertex v[4];
        // Expands the listed quad into its four vertices, which must equal the device's exactly
        // and in the same order.
        UIDrawList::Vertices(listed[i], v);
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(Same(v[k], b[i].v[k])) << "quad " << i;
        EXPECT_EQ(listed[i].texture, b[i].texture);
    }
}

}  // namespace
