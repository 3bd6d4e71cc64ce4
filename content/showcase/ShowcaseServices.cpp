/*
 * Builds a column of widgets under a given canvas and holds the scripts that run them.
 * BuildShowcaseServices makes a container over the whole canvas, then the builders place their
 * pieces in it by screen rect, add the scripts and fill in their public fields. From there the
 * scripts work by callback: the pooled list asks ShowcaseRows to fill its rows, the focus
 * navigator asks ShowcaseFocus for elements and tells them of focus, and pointer events reach
 * HoldBar. The row template has to be registered before BuildRows loads it by name.
 */
#include "content/showcase/ShowcaseServices.h"

// Index:
//   Scripts   ShowcaseRows (the list's owner), ShowcaseFocus (d-pad focus),
//             HoldBar (the analogue button and its bar)
//   Builders  the column and its pieces, the row template

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/extensions/ExtensionsCamera.h"
#include "core/navigation/DpadUI.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "shell/input/AnalogButton.h"
#include "shell/input/HyperlinkHandler.h"
#include "shell/input/SimulateButtonPress.h"
#include "shell/lists/ScrollingPooledListBase.h"

namespace content {
namespace {

using namespace engine;

constexpr Color kServiceButtonColor = {0.28f, 0.33f, 0.45f, 1.0f};
constexpr Color kServiceTextColor = {0.92f, 0.94f, 0.98f, 1.0f};
constexpr Color kFocusFrameColor = {1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kBarBackColor = {0.18f, 0.20f, 0.26f, 1.0f};
constexpr Color kBarFillColor = {0.35f, 0.80f, 0.55f, 1.0f};
constexpr Color kRowColorA = {0.20f, 0.23f, 0.31f, 1.0f};
constexpr Color kRowColorB = {0.24f, 0.27f, 0.36f, 1.0f};
constexpr float kFocusFramePadding = 4.0f;  // pixels the frame shows around the focused button

// Anchors and pivot all sit at a bottom-left corner, so anchoredPosition is the rect's corner and
// sizeDelta its size. The numbers are screen pixels only while the parent's own bottom-left corner
// is the screen's, so pieces nested deeper stretch to their parent instead.
RectTransform* PlaceRect(const char* name, Transform* parent, const Rect& screen) {
    RectTransform* rt = UI::CreateRect(name, parent);
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->pivot({0.0f, 0.0f});
    rt->sizeDelta({screen.width, screen.height});
    rt->anchoredPosition({screen.x, screen.y});
    return rt;
}

Text* AddLabel(RectTransform* rt, const std::string& text, int size, TextAnchor alignment) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize(size);
    t->color(kServiceTextColor);
    t->alignment(alignment);
    t->text(text);
    // A label lies over the graphic it describes; as a raycast target it would take the pointer
    // hits meant for the button below.
    t->raycastTarget(false);
    return t;
}

// A button with a caption filling it.
Button* MakeButton(const char* name, Transform* parent, const Rect& screen, const std::string& caption) {
    RectTransform* rt = PlaceRect(name, parent, screen);
    rt->gameObject()->AddComponent<Image>()->color(kServiceButtonColor);
    auto* button = rt->gameObject()->AddComponent<Button>();
    RectTransform* c = UI::CreateRect("Caption", rt);
    // Anchors on opposite corners with a zero sizeDelta make the caption exactly as large as the
    // button, whatever its rect.
    c->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    c->sizeDelta({0.0f, 0.0f});
    AddLabel(c, caption, 18, TextAnchor::MiddleCenter);
    return button;
}

// =============================================================================
// Scripts
// =============================================================================

// The list's owner: 1,000 numbered rows.
class ShowcaseRows final : public Script, public TrelkEngine::ScrollingPooledListBase::IOwner {
public:
    int32_t _pElementCount() const override { return kShowcaseRowCount; }
    // The row object may have shown another index before, so both text and colour are set on each
    // call. Indices start at 0: index 0 reads "Row 1" and index 999 reads "Row 1000". The template
    // must keep its Image on the root and its Text on the root or below it.
    void InitialiseElementUI(GameObject* go, int32_t idx) override {
        char text[32];
        std::snprintf(text, sizeof text, "Row %d", idx + 1);
        if (Text* t = go->GetComponentInChildren<Text>()) t->text(text);
        // The stripe follows the index and not the object, so neighbours keep alternating when
        // rows are reused.
        if (Image* img = go->GetComponent<Image>()) img->color(idx % 2 == 0 ? kRowColorA : kRowColorB);
    }
    void UninitialiseElementUI(GameObject*, int32_t) override {}
};

// Three buttons as one d-pad screen; the arrow keys move the focus, Return taps.
class ShowcaseFocus final : public Script, public TrelkEngine::DpadUI::IScreen {
public:
    // One focusable button.
    struct Element final : TrelkEngine::DpadUI::IElement {
        // A plain pointer is enough here: the owner holds its elements by unique_ptr, so they go
        // when it does.
        ShowcaseFocus* owner = nullptr;
        Ref<Button> button;
        Rect rect;
        TrelkEngine::DpadUI::IScreen* _pScreen() override { return owner; }
        Rect _pRect() const override { return rect; }
        int32_t _pDepth() const override { return 0; }
        // An element whose button has been destroyed stays in the list but reports itself
        // invisible; RefreshRect then leaves the last rect as it was.
        bool _pIsVisible() const override { return button.get() != nullptr; }
        void RefreshRect() override {
            if (Button* b = button.get())
                rect = TrelkEngine::Extensions::GetScreenSpaceRect(dynamic_cast<RectTransform*>(b->transform()), true);
        }
        void OnGainedFocus() override { owner->MoveFrameTo(*this); }
        // All elements share one frame, which the next gain of focus moves, so there is nothing to
        // undo here.
        void OnLostFocus() override {}
    };

    // The order of calls matters: the first button added gets the initial focus. Elements are
    // allocated one by one so that pointers handed out by GetElement stay valid when the vector
    // grows.
    void Add(Button* b) {
        elements_.push_back(std::make_unique<Element>());
        elements_.back()->owner = this;
        elements_.back()->button = b;
    }
    Ref<RectTransform> frame;

    int32_t _pElementCount() const override { return static_cast<int32_t>(elements_.size()); }
    // There is no range check; i must lie between 0 and _pElementCount() - 1.
    TrelkEngine::DpadUI::IElement* GetElement(int32_t i) override { return elements_[static_cast<size_t>(i)].get(); }
    TrelkEngine::DpadUI::IElement* _pInitialFocusElement() override {
        return elements_.empty() ? nullptr : elements_.front().get();
    }
    int32_t _pDepth() const override { return 0; }
    bool _pIsBlocking() const override { return false; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return false; }
    bool GetBlockingElementDepth(int32_t&) override { return false; }
    void OnElementGainedFocus(TrelkEngine::DpadUI::IElement*) override {}
    void OnElementLostFocus(TrelkEngine::DpadUI::IElement*) override {}

protected:
    void OnStart() override {
        // Layout runs before the navigator is shown this screen, so rects read from the buttons
        // are those of a finished layout.
        UI::Layout();
        dpad_.OnShowScreen(this);
        dpad_.OnShowScreenComplete(this);
    }
    void OnUpdate() override {
        // Directions have y pointing up. The four tests are independent, so two arrows pressed in
        // one frame change the focus twice.
        if (Input::GetKeyDown(KeyCode::RightArrow)) dpad_.ChangeFocus({1.0f, 0.0f});
        if (Input::GetKeyDown(KeyCode::LeftArrow)) dpad_.ChangeFocus({-1.0f, 0.0f});
        if (Input::GetKeyDown(KeyCode::UpArrow)) dpad_.ChangeFocus({0.0f, 1.0f});
        if (Input::GetKeyDown(KeyCode::DownArrow)) dpad_.ChangeFocus({0.0f, -1.0f});
        if (Input::GetKeyDown(KeyCode::Return)) {
            // The downcast holds because GetElement and _pInitialFocusElement hand out nothing but
            // Element objects. No focus gives null, and a destroyed button fails the second test;
            // either way Return does nothing.
            if (auto* e = static_cast<Element*>(dpad_._pFocusElement()); e && e->button)
                TrelkEngine::SimulateButtonPress::SimulateButtonPressAttempt(e->button.get());
        }
    }
    void OnDestroy() override {
        // Mirrors the two calls in OnStart, so the navigator lets go of this screen before the
        // script is gone.
        dpad_.OnExitScreen(this);
        dpad_.OnExitScreenComplete(this);
    }

private:
    // Copying position and size works only because the frame and the buttons share a parent,
    // anchors and pivot, all through PlaceRect. The first button, at (880, 620) and 112 by 40,
    // gives a frame at (876, 616) and 120 by 48.
    void MoveFrameTo(const Element& e) {
        RectTransform* f = frame.get();
        Button* b = e.button.get();
        if (!f || !b) return;
        auto* target = dynamic_cast<RectTransform*>(b->transform());
        f->anchoredPosition(target->anchoredPosition() - Vector2{kFocusFramePadding, kFocusFramePadding});
        f->sizeDelta(target->sizeDelta() + Vector2{2 * kFocusFramePadding, 2 * kFocusFramePadding});
    }

    TrelkEngine::DpadUI dpad_{"Showcase"};
    std::vector<std::unique_ptr<Element>> elements_;
};

// Pointer down and up on the hold button drive its analogue value; the bar shows it.
class HoldBar final : public Script, public IPointerDownHandler, public IPointerUpHandler {
public:
    // BuildHoldBar sets both references after adding the component; the null tests below cover the
    // time before that and a target destroyed later.
    Ref<TrelkEngine::AnalogButton> button;
    Ref<Image> fill;
    void OnPointerDown(PointerEventData&) override {
        if (auto* b = button.get()) b->OnPressed();
    }
    void OnPointerUp(PointerEventData&) override {
        if (auto* b = button.get()) b->OnReleased();
    }

protected:
    // Runs after the frame's updates, so a value advanced in one of them shows in the same frame.
    void OnLateUpdate() override {
        if (fill && button) fill->fillAmount(button->_pValue());
    }
};

// =============================================================================
// Builders
// =============================================================================

void BuildFocusRow(Transform* column) {
    const Rect& row = kShowcaseFocusRowRect;
    // Made before the buttons so that it is drawn behind them and only its margin shows. It spans
    // the whole row until an element first gains focus.
    RectTransform* frame = PlaceRect("FocusFrame", column, row);
    frame->gameObject()->AddComponent<Image>()->color(kFocusFrameColor);
    auto* focus = UI::CreateRect("Focus", column)->gameObject()->AddComponent<ShowcaseFocus>();
    focus->frame = frame;
    // Two gaps of 12 leave (360 - 24) / 3 = 112 per button, at x = 880, 1004 and 1128; the last
    // one ends at 1240, the row's right edge.
    const float w = (row.width - 2 * 12.0f) / 3.0f;
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        const Rect r{row.x + static_cast<float>(i) * (w + 12.0f), row.y, w, row.height};
        Button* b = MakeButton(names[i], column, r, names[i]);
        focus->Add(b);
    }
}

void BuildHoldBar(Transform* column) {
    Button* hold = MakeButton("Hold", column, kShowcaseHoldButtonRect, "Hold me");
    auto* analog = hold->gameObject()->AddComponent<TrelkEngine::AnalogButton>();
    analog->_params._downTime = kShowcaseHoldFillSeconds;
    analog->_params._upTime = kShowcaseHoldDrainSeconds;
    // Eases in while held, falls straight back after.
    analog->_params._downCurve.keys({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(1.0f, 1.0f, 2.0f, 2.0f)});
    // Slope 1 at both ends makes this a straight line. The down curve's end slopes of 0 and 2 make
    // it t squared as a cubic Hermite segment: 0.25 at the half-way point.
    analog->_params._upCurve.keys({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)});
    RectTransform* back = PlaceRect("HoldBar", column, kShowcaseHoldBarRect);
    back->gameObject()->AddComponent<Image>()->color(kBarBackColor);
    RectTransform* fillRt = UI::CreateRect("Fill", back);
    fillRt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRt->sizeDelta({0.0f, 0.0f});
    auto* fill = fillRt->gameObject()->AddComponent<Image>();
    fill->color(kBarFillColor);
    // A filled image is cropped by fillAmount, so the rect keeps the full size of the bar and
    // HoldBar needs no width arithmetic.
    fill->type(Image::Type::Filled);
    fill->fillMethod(Image::FillMethod::Horizontal);
    fill->fillAmount(0.0f);
    fill->raycastTarget(false);
    // Has to sit on the button's own object, where the pointer events arrive; on the bar it would
    // not hear the button being pressed.
    auto* relay = hold->gameObject()->AddComponent<HoldBar>();
    relay->button = analog;
    relay->fill = fill;
}

void BuildLinks(Transform* column) {
    RectTransform* rt = PlaceRect("Links", column, kShowcaseLinksRect);
    // Set up by hand and not through AddLabel, which turns raycastTarget off: a link needs the
    // pointer hits.
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize(20);
    text->color(kServiceTextColor);
    text->alignment(TextAnchor::MiddleLeft);
    text->text(std::string("Links: <link=\"") + kShowcaseHttpsLink + "\"><color=#a8dcff>web page</color></link>, <link=\"" +
               kShowcaseFileLink + "\"><color=#ff9a9a>local file (refused)</color></link>");
    rt->gameObject()->AddComponent<TrelkEngine::HyperlinkHandler>();
}

void BuildRows(Transform* column) {
    RectTransform* rt = PlaceRect("Rows", column, kShowcaseRowsRect);
    rt->gameObject()->AddComponent<Image>()->color(kBarBackColor);
    // The list gets its owner, template and sizes inside this pair. Keep new settings before
    // EndConstruction, and do not return early in between.
    World::Get().BeginConstruction();
    auto* rows = GameObject::Create("RowData")->AddComponent<ShowcaseRows>();
    rows->transform()->SetParent(column, false);
    auto* list = rt->gameObject()->AddComponent<TrelkEngine::VerticalScrollingPooledList>();
    list->_owner = rows->gameObject();
    list->_listElementUIPrefab = Resources::LoadTemplate(kShowcaseRowTemplate);
    // A row takes 28 + 2 = 30 pixels, so the 320-pixel view can touch at most 12 rows, and 16
    // leaves four over. Check this again when the row height, spacing or view height changes.
    list->_listElementUIPoolSize = kShowcaseRowPoolSize;
    list->_listElementSpacing = 2.0f;
    list->_listElementAllocPadding = 1;
    list->_listPadding.top = list->_listPadding.bottom = 4;
    list->_listPadding.left = 4;
    list->_listPadding.right = -4;  // applied as given: the right edge comes in 4 pixels
    World::Get().EndConstruction();
}

}  // namespace

void RegisterShowcaseServiceTemplates() {
    Resources::RegisterTemplate(kShowcaseRowTemplate, [] {
        RectTransform* rt = UI::CreateRect(kShowcaseRowTemplate);
        rt->sizeDelta({kShowcaseRowsRect.width, kShowcaseRowHeight});
        rt->gameObject()->AddComponent<Image>()->color(kRowColorA);
        RectTransform* label = UI::CreateRect("Label", rt);
        label->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // The label is 16 pixels narrower than the row, which leaves 8 on each side with a centred
        // pivot.
        label->sizeDelta({-16.0f, 0.0f});
        AddLabel(label, "Row", 18, TextAnchor::MiddleLeft);
        return rt->gameObject();
    });
}

void BuildShowcaseServices(Transform* canvas) {
    RectTransform* column = UI::CreateRect("Services", canvas);
    // Covering the canvas from its bottom-left corner makes this container's origin the screen's,
    // which the rects given to PlaceRect rely on.
    column->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    column->sizeDelta({0.0f, 0.0f});
    column->pivot({0.0f, 0.0f});
    column->anchoredPosition({0.0f, 0.0f});
    BuildFocusRow(column);
    BuildHoldBar(column);
    BuildLinks(column);
    BuildRows(column);
}

}  // namespace content
