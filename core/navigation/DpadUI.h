#pragma once
// D-pad focus navigation: the contracts that screens and their elements
// implement so a focus can move between them by direction. Screens and
// elements are reached only through these two interfaces; they are borrowed
// (the implementer owns them and outlives its registration).

#include "engine/math/Rect.h"

namespace TrelkEngine {

class DpadUI {
public:
    class IScreen;

    class IElement {
    public:
        virtual ~IElement() = default;
        // The screen the element belongs to, or null.
        virtual IScreen* _pScreen() const = 0;
        // In screen pixels, the same space as the screen's width and height.
        virtual engine::Rect _pRect() const = 0;
        // Depth within its screen.
        virtual int _pDepth() const = 0;
        // Invisible elements are never targetable.
        virtual bool _pIsVisible() const = 0;
        virtual void RefreshRect() = 0;
        virtual void OnGainedFocus() = 0;
        virtual void OnLostFocus() = 0;
    };

    class IScreen {
    public:
        virtual ~IScreen() = default;
        virtual int _pElementCount() const = 0;
        // The element at index i (0-based).
        virtual IElement* GetElement(int i) const = 0;
        // Focused when the screen has finished showing; may be null.
        virtual IElement* _pInitialFocusElement() const = 0;
        // Larger is in front.
        virtual int _pDepth() const = 0;
        // Blocks all screens of lower depth.
        virtual bool _pIsBlocking() const = 0;
        // Elements stay targetable when they lie off-screen in that direction.
        virtual bool _pIsScrollingHorizontal() const = 0;
        virtual bool _pIsScrollingVertical() const = 0;
        // True when the screen blocks its own elements below the depth it writes out.
        virtual bool GetBlockingElementDepth(int& blockingElementDepth) const = 0;
        virtual void OnElementGainedFocus(IElement* element) = 0;
        virtual void OnElementLostFocus(IElement* element) = 0;
    };
};

}  // namespace TrelkEngine
