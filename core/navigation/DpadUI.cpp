/*
 * Keeps a list of shown screens and a list of navigable elements, and moves a single focus among
 * the elements. Each screen notification updates the lists, the blocking depths or both, and ends
 * in EnsureValidFocus, which replaces a focus that is no longer usable. ChangeFocus searches the
 * same element list by direction. Both paths filter with IsTargetable and finish in SetFocus,
 * which tells the elements, their screens and the listeners.
 */
#include "core/navigation/DpadUI.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

namespace TrelkEngine {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

// _logTag reads _instanceId, not the moved-from name; this relies on _instanceId being declared
// first.
DpadUI::DpadUI(std::string name) : _instanceId(std::move(name)), _logTag("[DpadUI:" + _instanceId + "] ") {}

// ---- screen notifications ----

void DpadUI::OnShowScreen(IScreen* screen) {
    if (std::find(_activeScreens.begin(), _activeScreens.end(), screen) == _activeScreens.end())
        _activeScreens.push_back(screen);
    // The screen blocks others from now on, although its own elements only join at show complete,
    // so the focus may be empty in between.
    RefreshBlockingDepths();
    EnsureValidFocus(nullptr);
}

void DpadUI::OnShowScreenComplete(IScreen* screen) {
    if (!screen) return;
    for (int32_t i = 0; i < screen->_pElementCount(); ++i) ActivateElement(screen->GetElement(i));
    // The initial element is only a preference: a current focus that is still targetable stays
    // where it is.
    EnsureValidFocus(screen->_pInitialFocusElement());
}

void DpadUI::OnExitScreen(IScreen* screen) {
    // Only the elements go; the screen keeps blocking those behind it until its exit is complete.
    RemoveElementsOf(screen);
    EnsureValidFocus(nullptr);
}

void DpadUI::OnExitScreenComplete(IScreen* screen) {
    auto it = std::find(_activeScreens.begin(), _activeScreens.end(), screen);
    if (it != _activeScreens.end()) _activeScreens.erase(it);
    RefreshBlockingDepths();
    EnsureValidFocus(nullptr);
}

void DpadUI::OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged, const std::vector<IElement*>* newElements) {
    if (!screen) return;
    if (hasContentChanged) {
        if (newElements) {
            // Adds to the list without removing anything; elements already active only get their
            // rectangle refreshed.
            for (IElement* e : *newElements) ActivateElement(e);
        } else {
            // The focus is not checked until the list is refilled, so a focused element that is
            // still listed and targetable keeps it without any callbacks.
            RemoveElementsOf(screen);
            for (int32_t i = 0; i < screen->_pElementCount(); ++i) ActivateElement(screen->GetElement(i));
        }
    }
    // Rectangles have to be current before EnsureValidFocus, whose on-screen test reads them.
    for (int32_t i = 0; i < screen->_pElementCount(); ++i)
        if (IElement* e = screen->GetElement(i)) e->RefreshRect();
    RefreshBlockingDepths();
    EnsureValidFocus(nullptr);
}

void DpadUI::ChangeFocus(engine::Vector2 dir) {
    if (!_focusElem) {
        engine::Log::Warning(_logTag + "Cannot change focus because no current focus");
        return;
    }
    IElement* best = FindBestLinkedElement(_focusElem, dir, CLOSE_ANGLE_MAX_DEFAULT * kDegToRad,
                                           ALLOW_ANGLE_MAX_DEFAULT * kDegToRad);
    if (best) SetFocus(best);
}

// ---- the search ----

DpadUI::Link DpadUI::GetLinkVector(const engine::Rect& a, const engine::Rect& b) {
    engine::Vector2 gap;
    // Signed gap per axis, 0 where the spans overlap or touch. With a spanning x 0 to 10 and b 30
    // to 40 it is 20; with the two exchanged it is -20.
    if (a.xMax() < b.xMin()) gap.x = b.xMin() - a.xMax();
    else if (a.xMin() > b.xMax()) gap.x = b.xMax() - a.xMin();
    if (a.yMax() < b.yMin()) gap.y = b.yMin() - a.yMax();
    else if (a.yMin() > b.yMax()) gap.y = b.yMax() - a.yMin();
    Link link;
    link.distance = gap.magnitude();
    if (link.distance != 0.0f) link.direction = {gap.x / link.distance, gap.y / link.distance};
    else link.direction = b.center() - a.center();  // pixels, not a unit vector
    return link;
}

bool DpadUI::IsTargetable(IElement* element) const {
    return element && IsTargetable(element, element->_pRect());
}

bool DpadUI::IsTargetable(IElement* e, const engine::Rect& rect) const {
    if (!e || !e->_pIsVisible()) return false;
    IScreen* screen = e->_pScreen();
    // Elements without a screen are never blocked, but they are rejected below once they lie
    // off-screen.
    if (_blockingScreenDepth && screen) {
        const int32_t depth = screen->_pDepth();
        if (depth < *_blockingScreenDepth) return false;
        if (_blockingElementDepth && depth == *_blockingScreenDepth && e->_pDepth() < *_blockingElementDepth)
            return false;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Touching the edge still counts as on-screen: at width 1920 an xMin of 1920 passes, while
    // 1921 needs a horizontally scrolling screen.
    if (rect.xMax() < 0.0f || rect.xMin() > w) {
        if (!screen || !screen->_pIsScrollingHorizontal()) return false;
    }
    if (rect.yMax() < 0.0f || rect.yMin() > h) return screen && screen->_pIsScrollingVertical();
    return true;
}

DpadUI::IElement* DpadUI::FindBestLinkedElement(IElement* from, engine::Vector2 dir, float closeAngleRad,
                                                float allowAngleRad) const {
    if (!from) return nullptr;
    const engine::Vector2 v = dir.normalized();
    const float cosClose = std::cos(closeAngleRad);
    const float cosAllow = std::cos(allowAngleRad);
    const engine::Rect fromRect = from->_pRect();
    IElement* best = nullptr;
    float bestDistance = 0.0f;
    bool bestClose = false;
    for (IElement* c : _activeElements) {
        if (c == from) continue;
        const engine::Rect rect = c ? c->_pRect() : engine::Rect{};
        if (!IsTargetable(c, rect)) continue;
        const Link link = GetLinkVector(fromRect, rect);
        // The cosine of the angle to dir when there is a gap. For overlapping rectangles it is a
        // length in pixels: against a cosAllow of 0.5, a centre 0.3 pixels ahead is rejected and
        // one 5 pixels ahead is accepted.
        const float s = engine::Vector2::Dot(link.direction, v);
        if (!(s >= cosAllow)) continue;  // NaN counts as outside the cone
        const bool close = s >= cosClose;
        if (bestClose && !close) continue;
        // The narrow cone outranks distance in whichever order the candidates come: a close one at
        // 200 beats a wide one at 50. Within the same rank the smaller gap wins, and a tie keeps
        // the element activated earlier.
        if (!best || (close && !bestClose) || link.distance < bestDistance) {
            best = c;
            bestDistance = link.distance;
            bestClose = close;
        }
    }
    return best;
}

// ---- state ----

void DpadUI::ActivateElement(IElement* element) {
    if (!element) return;
    if (!IsActive(element)) _activeElements.push_back(element);
    element->RefreshRect();
}

void DpadUI::RemoveElementsOf(IScreen* screen) {
    // Asks every active element for its screen, so elements must stay alive until they have left
    // the list.
    std::erase_if(_activeElements, [screen](IElement* e) { return e && e->_pScreen() == screen; });
}

bool DpadUI::IsActive(IElement* element) const {
    return std::find(_activeElements.begin(), _activeElements.end(), element) != _activeElements.end();
}

// Finds the frontmost blocking depth and, at that depth, the largest element depth, whatever the
// order of the screens. A blocking screen at 5, another at 5 hiding elements below 2 and one at 3
// hiding those below 9 give 5 and 2.
void DpadUI::RefreshBlockingDepths() {
    _blockingScreenDepth.reset();
    _blockingElementDepth.reset();
    for (IScreen* screen : _activeScreens) {
        if (!screen) {
            engine::Log::Error(_logTag + "Expected screen to have IScreen");
            continue;
        }
        const int32_t depth = screen->_pDepth();
        if (screen->_pIsBlocking()) {
            if (!_blockingScreenDepth || depth > *_blockingScreenDepth) {
                _blockingScreenDepth = depth;
                // An element depth found on a screen further back no longer applies.
                _blockingElementDepth.reset();
            }
            continue;
        }
        if (_blockingScreenDepth && depth < *_blockingScreenDepth) continue;
        int32_t elementDepth = 0;
        if (!screen->GetBlockingElementDepth(elementDepth)) continue;
        if (!_blockingScreenDepth || depth > *_blockingScreenDepth || !_blockingElementDepth ||
            elementDepth > *_blockingElementDepth) {
            // A screen that hides only its own lower elements also sets the screen depth, and so
            // blocks every screen behind it.
            _blockingScreenDepth = depth;
            _blockingElementDepth = elementDepth;
        }
    }
}

void DpadUI::EnsureValidFocus(IElement* preferred) {
    if (_focusElem && IsActive(_focusElem) && IsTargetable(_focusElem)) return;
    IElement* next = nullptr;
    if (preferred && IsActive(preferred) && IsTargetable(preferred)) {
        next = preferred;
    } else {
        // Falls back to the first targetable element in activation order; if there is none, next
        // stays null and the focus is cleared.
        for (IElement* e : _activeElements)
            if (IsTargetable(e)) {
                next = e;
                break;
            }
    }
    SetFocus(next);
}

void DpadUI::SetFocus(IElement* n) {
    // Setting the same element again triggers no callbacks.
    if (n == _focusElem) return;
    IElement* o = _focusElem;
    _focusElem = n;
    if (o) {
        // The old element is still called here, so it must outlive its loss of focus. The order is
        // old element, its screen, new element, its screen, then the listeners.
        o->OnLostFocus();
        if (IScreen* s = o->_pScreen()) s->OnElementLostFocus(o);
    }
    if (n) {
        n->OnGainedFocus();
        if (IScreen* s = n->_pScreen()) s->OnElementGainedFocus(n);
    }
    _onFocusElementChanged.Invoke(o, n);
}

}  // namespace TrelkEngine
