#pragma once
// Base of interactive controls: an interactable flag, a selection state driven
// by pointer events, and a colour-tint transition of a target graphic.
//
// A control is interactable when its own flag is on and every canvas group
// above it allows interaction. The tint multiplies the target graphic's colour
// (never changing it), fading over colors().fadeDuration seconds of unscaled time.

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return {}; }
};

class Selectable : public Script,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void interactable(bool v);
    Transition transition() const { return transition_; }
    void transition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void colors(const ColorBlock& c);
    // Null means the graphic on this object (looked up when first needed).
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* g);

    // Own flag, canvas groups above, and active and enabled.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    mutable Ref<Graphic> targetGraphic_;
    mutable bool targetLookedUp_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool lastInteractable_ = true;
};

}  // namespace engine
