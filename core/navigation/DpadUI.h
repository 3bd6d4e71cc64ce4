#pragma once
// Moves one keyboard or d-pad focus between on-screen elements by direction.
// It knows no UI toolkit: screens and elements are reached only through
// DpadUI::IScreen and DpadUI::IElement, and the owner reports each screen's
// life (show, show complete, exit, exit complete, layout changed) and asks for
// moves with ChangeFocus(direction).
//
//   TrelkEngine::DpadUI dpad("Menu");
//   dpad.OnShowScreen(&page);          // counts for blocking from here
//   dpad.OnShowScreenComplete(&page);  // its elements become navigable; focus set
//   dpad.ChangeFocus({1, 0});          // to the nearest element to the right
//
// A move takes, among the targetable active elements, the one inside a cone
// around the direction (60 degrees half-angle) nearest by gap, a candidate in
// the narrow cone (10 degrees) beating any outside it. Rectangles that overlap
// have gap 0 and are compared by their centres' offset in pixels, not as a unit
// direction: an overlapping element wins when its centre lies ahead enough.
//
// Screens and elements are not owned: the owner keeps them alive until it has
// reported their exit. Main thread only; not re-entrant. Focus callbacks run
// after the focus field changed, so they read the new focus.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace TrelkEngine {

class DpadUI {
public:
    class IElement;

    class IScreen {
    public:
        virtual ~IScreen() = default;
        virtual int32_t _pElementCount() const = 0;
        virtual IElement* GetElement(int32_t i) = 0;
        // Focused when the screen has finished showing; may be null.
        virtual IElement* _pInitialFocusElement() = 0;
        // Larger is in front.
        virtual int32_t _pDepth() const = 0;
        // Hides every screen of lower depth from navigation.
        virtual bool _pIsBlocking() const = 0;
        // Off-screen elements stay targetable along a scrolling axis.
        virtual bool _pIsScrollingHorizontal() const = 0;
        virtual bool _pIsScrollingVertical() const = 0;
        // True when the screen hides its own elements below the depth written out.
        virtual bool GetBlockingElementDepth(int32_t& blockingElementDepth) = 0;
        virtual void OnElementGainedFocus(IElement* element) = 0;
        virtual void OnElementLostFocus(IElement* element) = 0;
    };

    class IElement {
    public:
        virtual ~IElement() = default;
        virtual IScreen* _pScreen() = 0;
        // Screen pixels, in the same space as the screen's width and height.
        virtual engine::Rect _pRect() const = 0;
        virtual int32_t _pDepth() const = 0;
        virtual bool _pIsVisible() const = 0;
        virtual void RefreshRect() = 0;
        virtual void OnGainedFocus() = 0;
        virtual void OnLostFocus() = 0;
    };

    using DOnFocusElementChanged = std::function<void(IElement* oldFocusElement, IElement* newFocusElement)>;

    static constexpr float CLOSE_ANGLE_MAX_DEFAULT = 10.0f;
    static constexpr float ALLOW_ANGLE_MAX_DEFAULT = 60.0f;

    explicit DpadUI(std::string name);
    DpadUI(const DpadUI&) = delete;
    DpadUI& operator=(const DpadUI&) = delete;

    void OnShowScreen(IScreen* screen);
    void OnShowScreenComplete(IScreen* screen);
    void OnExitScreen(IScreen* screen);
    void OnExitScreenComplete(IScreen* screen);
    // newElements null with content changed: the screen's elements are all taken again.
    void OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged,
                               const std::vector<IElement*>* newElements = nullptr);
    void ChangeFocus(engine::Vector2 dir);

    const std::string& _pLogTag() const { return _logTag; }
    IElement* _pFocusElement() const { return _focusElem; }
    // Moves the focus without checking that the element is active or targetable.
    void _pFocusElement(IElement* element) { SetFocus(element); }
    int32_t _pActiveScreenCount() const { return static_cast<int32_t>(_activeScreens.size()); }
    engine::Event<IElement*, IElement*>& _pOnFocusElementChanged() { return _onFocusElementChanged; }

    // Screen-space link from rectangle a to b: the unit direction of the gap
    // and its length, or (gap 0) the centre offset in pixels.
    struct Link {
        engine::Vector2 direction;
        float distance = 0.0f;
    };
    static Link GetLinkVector(const engine::Rect& a, const engine::Rect& b);

    bool IsTargetable(IElement* element) const;
    // Half-angles in radians.
    IElement* FindBestLinkedElement(IElement* from, engine::Vector2 dir, float closeAngleRad,
                                    float allowAngleRad) const;
    std::optional<int32_t> _pBlockingScreenDepth() const { return _blockingScreenDepth; }
    std::optional<int32_t> _pBlockingElementDepth() const { return _blockingElementDepth; }

private:
    void ActivateElement(IElement* element);
    void RemoveElementsOf(IScreen* screen);
    void RefreshBlockingDepths();
    void EnsureValidFocus(IElement* preferred);
    void SetFocus(IElement* element);
    bool IsTargetable(IElement* element, const engine::Rect& rect) const;
    bool IsActive(IElement* element) const;

    std::string _instanceId;
    std::string _logTag;
    std::vector<IScreen*> _activeScreens;
    std::vector<IElement*> _activeElements;
    IElement* _focusElem = nullptr;
    std::optional<int32_t> _blockingScreenDepth;
    std::optional<int32_t> _blockingElementDepth;
    engine::Event<IElement*, IElement*> _onFocusElementChanged;
};

}  // namespace TrelkEngine
