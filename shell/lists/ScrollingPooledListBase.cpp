/*
 * Keeps a window of UI elements over a long scrolling list, so that only items near the viewport
 * hold a pooled object. Awake resolves the owner, builds the missing UI parts and the pool, and
 * takes the item size from the prefab. After that the refresh methods turn the viewport size into
 * a count target and the scroll offset into a first index, and Allocate brings the held slots in
 * line with those two numbers. An element passes from pool to owner when taken and from owner back
 * to pool when released.
 */
#include "shell/lists/ScrollingPooledListBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "core/pools/PrefabPool.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"

namespace TrelkEngine {

namespace {

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// A child that fills its parent's rectangle, with the given pivot and anchors.
engine::RectTransform* MakeChild(const char* name, engine::Transform* parent, engine::Vector2 pivot,
                                 engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::RectTransform* rt = engine::UI::CreateRect(name, parent);
    rt->localPosition(engine::Vector3{});
    rt->localRotation(engine::Quaternion::identity());
    rt->localScale(engine::Vector3::one());
    rt->pivot(pivot);
    rt->anchorMin(anchorMin);
    rt->anchorMax(anchorMax);
    rt->offsetMin(engine::Vector2{});
    rt->offsetMax(engine::Vector2{});
    return rt;
}

// ceil(x) as an index, saturated, so a huge or non-finite offset cannot overflow.
int32_t CeilToIndex(double x) {
    // NaN is the one value not equal to itself. It has to be caught here, because both range tests
    // below are false for NaN and the cast would then be undefined.
    if (!(x == x)) return 0;
    const double c = std::ceil(x);
    if (c >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (c <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(c);
}

}  // namespace

// ---- creation ----

void ScrollingPooledListBase::Awake() {
    // The structure comes before the pool, because CreatePool refuses to run without a content
    // transform to put its instances under.
    ResolveOwner();
    CreateUIStructure();
    CreatePool();
    if (PrefabPool* pool = _listElementUIPool.get(); pool && !pool->_pIsInitialised()) pool->Initialize();
    // A prefab without a RectTransform leaves the size at 0. The content is then never sized and
    // the count target stays 0, so no item is shown.
    if (engine::RectTransform* rt = RectOf(_listElementUIPrefab.get()))
        _listElementSize = IsVertical() ? rt->rect().height : rt->rect().width;
    _activeElementUIs.clear();
    // Until this is set Allocate returns at once, so no refresh can take elements from a
    // half-built list.
    _hasSlots = true;
}

// Keeps the owner twice: as the interface to call and as an object reference that shows whether it
// still exists. The raw interface pointer cannot show that, so both are tested before the owner is
// used. An owner that does not implement IOwner leaves the interface null, and the list stays
// empty.
void ScrollingPooledListBase::ResolveOwner() {
    _ownerInt = nullptr;
    engine::Object* owner = _owner.get();
    if (auto* go = dynamic_cast<engine::GameObject*>(owner)) {
        _ownerInt = go->GetComponent<IOwner>();
        _ownerLife = dynamic_cast<engine::Object*>(_ownerInt);
    } else if (owner) {
        _ownerInt = dynamic_cast<IOwner*>(owner);
        _ownerLife = owner;
    }
}

// Each part is made only when the scene has not supplied it, so a supplied ScrollRect keeps its
// own direction flags. The viewport and content links and the mask are applied in either case.
void ScrollingPooledListBase::CreateUIStructure() {
    const bool vertical = IsVertical();
    if (!_scrollRectTrans)
        _scrollRectTrans = MakeChild("ScrollRect", transform(), VECTOR2_CENTRE, VECTOR2_BOTTOM_LEFT, VECTOR2_TOP_RIGHT);
    if (!_contentTrans) {
        // The anchors pin the content to the edge where the list starts and stretch it across the
        // other axis. Only its length along the scroll axis is left for UpdateContentSize to set.
        engine::RectTransform* content =
            vertical ? MakeChild("Content", _scrollRectTrans.get(), VECTOR2_TOP, VECTOR2_TOP_LEFT, VECTOR2_TOP_RIGHT)
                     : MakeChild("Content", _scrollRectTrans.get(), VECTOR2_LEFT, VECTOR2_BOTTOM_LEFT, VECTOR2_TOP_LEFT);
        // Transparent, so a drag on empty content still scrolls.
        content->gameObject()->AddComponent<engine::Image>()->color(engine::Color::clear());
        _contentTrans = content;
    }
    if (!_scrollRect) {
        auto* scroll = _scrollRectTrans->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal(!vertical);
        scroll->vertical(vertical);
        _scrollRect = scroll;
    }
    _scrollRect->viewport(_scrollRectTrans.get());
    _scrollRect->content(_contentTrans.get());
    auto* mask = Extensions::EnsureComponent<engine::RectMask2D>(_scrollRectTrans->gameObject());
    if (_maskSoftness > 0) {
        const auto s = static_cast<float>(_maskSoftness);
        mask->softness(vertical ? engine::Vector2{0.0f, s} : engine::Vector2{s, 0.0f});
    }
}

// A pool supplied by the scene is used with its own settings; everything below applies only to a
// pool made here.
void ScrollingPooledListBase::CreatePool() {
    if (_listElementUIPool) return;
    if (!_contentTrans) {
        engine::Log::Error(std::string(_pLogTag()) + "Must create UI structure first", this);
        return;
    }
    engine::GameObject* poolGo = engine::GameObject::Create("ElementPool");
    poolGo->transform()->SetParent(transform(), false);
    auto* pool = poolGo->AddComponent<PrefabPool>();
    // With manual initialisation the pool waits for the Initialize call in Awake, which comes
    // after all the settings and handlers below are in place.
    pool->_initType = EInitializeType::MANUAL;
    pool->_prefabs = {PrefabPool::PrefabInfo{_listElementUIPrefab, _listElementUIPoolSize}};
    pool->_instanceName = "Element";
    pool->_instanceContainerOverride = _contentTrans.get();
    pool->_isEnableDefaultInstanceStateSetting = false;
    pool->_isShuffleInstances = false;
    pool->_isCreateOffline = false;
    pool->_onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::FAIL;
    pool->_OnSetInstanceStateAllocated.Add([](engine::GameObject* go) { ShowElement(go, true); });
    pool->_OnSetInstanceStateFree.Add([](engine::GameObject* go) { ShowElement(go, false); });
    _listElementUIPool = pool;
}

// An element with its own Canvas is hidden by disabling just that component, so its object stays
// active. One without a Canvas is deactivated as a whole.
void ScrollingPooledListBase::ShowElement(engine::GameObject* go, bool show) {
    if (!go) return;
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->enabled(show);
    else go->SetActive(show);
}

// ---- refreshes ----

void ScrollingPooledListBase::OnEnable() { FullRefresh(); }

void ScrollingPooledListBase::OnUpdate() {
    UpdateViewportSize();
    UpdateFirstIndex();
}

// The last Allocate is unconditional because the update steps skip it when their number is
// unchanged. A new list already has first index 0, for example, so UpdateFirstIndex alone would
// not fill it. Repeated calls are harmless, as items already held are not taken again.
void ScrollingPooledListBase::FullRefresh() {
    UpdateViewportSize();
    UpdateContentSize();
    UpdateFirstIndex();
    UpdateCountTarget();
    Allocate();
}

// A plain refresh leaves elements already held as the owner last filled them. This gives every one
// up first, so the owner initialises the whole window again; use it when the items' content
// changed and not just their number.
void ScrollingPooledListBase::FullReset() {
    for (ActiveElementUI& slot : _activeElementUIs) Release(slot);
    _activeElementUIs.clear();
    FullRefresh();
}

// The first index is clamped to the new count before Allocate runs, so a shortened list does not
// keep a window past its end.
void ScrollingPooledListBase::OnElementCountChanged() {
    UpdateContentSize();
    UpdateFirstIndex();
    Allocate();
}

// A negative spacing is accepted while the sum stays above 0. The comparison also rejects NaN, and
// isfinite rejects infinity. The error is logged once per list, since this runs every frame.
bool ScrollingPooledListBase::Step(float& step) {
    step = _listElementSize + _listElementSpacing;
    if (step > 0.0f && std::isfinite(step)) return true;
    if (!_stepErrorLogged) {
        _stepErrorLogged = true;
        engine::Log::Error(std::string(_pLogTag()) + "Item size plus spacing must be above 0 and finite; nothing is shown",
                           this);
    }
    return false;
}

void ScrollingPooledListBase::UpdateViewportSize() {
    engine::RectTransform* view = _scrollRectTrans.get();
    if (!view) return;
    const float size = IsVertical() ? view->rect().height : view->rect().width;
    if (size == _viewportSize) return;
    _viewportSize = size;
    UpdateCountTarget();
}

void ScrollingPooledListBase::UpdateContentSize() {
    engine::RectTransform* content = _contentTrans.get();
    if (!content || !_ownerInt || !_ownerLife || !(_listElementSize > 0.0f)) return;
    const engine::RectOffset& pad = _listPadding;
    const float lead = static_cast<float>(IsVertical() ? pad.top : pad.left);
    const float trail = static_cast<float>(IsVertical() ? pad.bottom : pad.right);
    const float count = static_cast<float>(_ownerInt->_pElementCount());
    // The last item has no spacing after it, so one spacing is taken off. Ten items of 90 with
    // spacing 10 and paddings 5 and 15 give 100 * 10 + 5 - 10 + 15 = 1010.
    content->SetSizeWithCurrentAnchors(_pScrollAxis(),
                                       (_listElementSize + _listElementSpacing) * count + lead - _listElementSpacing + trail);
}

void ScrollingPooledListBase::UpdateCountTarget() {
    if (!(_listElementSize > 0.0f) || !(_viewportSize > 0.0f)) return;
    float step = 0.0f;
    if (!Step(step)) return;
    // A viewport of 450 with a step of 100 and an allocation padding of 1 gives 5 + 2 + 1 = 8
    // items. The padding counts twice because it applies at both ends.
    const int32_t target =
        std::max(0, CeilToIndex(static_cast<double>(_viewportSize) / step) + 2 * _listElementAllocPadding + 1);
    if (target == _activeElementCountTarget) return;
    _activeElementCountTarget = target;
    Allocate();
}

void ScrollingPooledListBase::UpdateFirstIndex() {
    engine::RectTransform* content = _contentTrans.get();
    if (!content) return;
    float step = 0.0f;
    if (!Step(step)) return;
    const engine::Vector2 at = content->anchoredPosition();
    // Scrolling forward moves vertical content up, to a larger y, but horizontal content left, to
    // a smaller x; the sign change makes both offsets grow from 0.
    const double offset = IsVertical() ? at.y : -at.x;
    const int32_t count = _ownerInt && _ownerLife ? _ownerInt->_pElementCount() : 0;
    int32_t first = CeilToIndex(offset / step);
    // Subtracts the padding without wrapping when the index is already saturated at the lowest
    // value.
    first = first > std::numeric_limits<int32_t>::min() + _listElementAllocPadding ? first - _listElementAllocPadding
                                                                                  : std::numeric_limits<int32_t>::min();
    // The upper limit is applied last, so an empty list yields -1 and Allocate then keeps nothing.
    // With offset 250, step 100, padding 1 and 10 items, 3 - 1 = 2 stands.
    first = std::min(std::max(first, 0), count - 1);
    if (first == _activeElementFirst) return;
    _activeElementFirst = first;
    Allocate();
}

// ---- allocation ----

void ScrollingPooledListBase::Release(ActiveElementUI& slot) {
    if (!slot._go) return;
    engine::GameObject* go = slot._go;
    const int32_t idx = slot._idx;
    // The slot is emptied before the owner is called, so the list no longer shows the element as
    // held during that call. The object goes back to the pool even when the owner is gone.
    slot = NULL_ACTIVE_ELEMENT_UI;
    if (_ownerInt && _ownerLife) _ownerInt->UninitialiseElementUI(go, idx);
    if (PrefabPool* pool = _listElementUIPool.get()) pool->ReturnToPool(go);
}

// Releases what left the window first, so that those objects can serve the items that entered it.
// With 3 to 8 held and a new window of 5 to 10, items 3 and 4 go back, 5 to 8 stay untouched, and
// only 9 and 10 are taken and initialised.
void ScrollingPooledListBase::Allocate() {
    if (!_ownerInt || !_ownerLife || !_hasSlots) return;
    float step = 0.0f;
    if (!Step(step)) return;
    const int32_t count = _ownerInt->_pElementCount();
    const int32_t first = _activeElementFirst;
    int32_t last = -1;  // inclusive; below first when nothing is kept
    if (count > 0 && first >= 0 && first < count)
        last = first + std::min(_activeElementCountTarget, count - first) - 1;

    // With nothing held these extremes remain, lo stays above hi, and the skip test in the loop
    // below matches no index.
    int32_t lo = std::numeric_limits<int32_t>::max();
    int32_t hi = std::numeric_limits<int32_t>::min();
    for (ActiveElementUI& slot : _activeElementUIs) {
        if (slot._idx < 0) continue;
        if (slot._idx < first || slot._idx > last) {
            Release(slot);
            continue;
        }
        lo = std::min(lo, slot._idx);
        hi = std::max(hi, slot._idx);
    }
    PrefabPool* pool = _listElementUIPool.get();
    for (int32_t i = last >= 0 ? first : 0; pool && i <= last; ++i) {
        if (i >= lo && i <= hi) continue;
        engine::GameObject* go = pool->AllocateFromPool();
        if (!go) continue;  // exhausted: the item waits for a later allocation
        // The element is placed before the owner fills it, and enters a slot only afterwards, so a
        // query made from InitialiseElementUI does not see it yet.
        PositionElement(go, i);
        _ownerInt->InitialiseElementUI(go, i);
        auto empty = std::find_if(_activeElementUIs.begin(), _activeElementUIs.end(),
                                  [](const ActiveElementUI& s) { return s._go == nullptr; });
        if (empty != _activeElementUIs.end()) *empty = ActiveElementUI{go, i};
        else _activeElementUIs.push_back(ActiveElementUI{go, i});
    }
    // A window that shrank leaves empty slots behind; dropping them keeps null objects out of the
    // queries.
    std::erase_if(_activeElementUIs, [](const ActiveElementUI& s) { return s._go == nullptr; });
}

void ScrollingPooledListBase::PositionElement(engine::GameObject* go, int32_t idx) const {
    engine::RectTransform* rt = RectOf(go);
    if (!rt) return;
    const engine::RectOffset& pad = _listPadding;
    const float pos = (_listElementSize + _listElementSpacing) * static_cast<float>(idx);
    if (IsVertical()) {
        if (_setElementAnchoring) {
            rt->anchorMin(VECTOR2_TOP_LEFT);
            rt->anchorMax(VECTOR2_TOP_RIGHT);
            rt->offsetMin(engine::Vector2{static_cast<float>(pad.left), 0.0f});
            rt->offsetMax(engine::Vector2{static_cast<float>(pad.right), 0.0f});
        }
        // This comes after the offsets because they also write the scroll axis. Item 3 with size
        // 90, spacing 10 and top padding 5 gets an inset of 305.
        rt->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, static_cast<float>(pad.top) + pos,
                                          _listElementSize);
    } else {
        if (_setElementAnchoring) {
            rt->anchorMin(VECTOR2_BOTTOM_LEFT);
            rt->anchorMax(VECTOR2_TOP_LEFT);
            rt->offsetMin(engine::Vector2{0.0f, static_cast<float>(pad.bottom)});
            rt->offsetMax(engine::Vector2{0.0f, static_cast<float>(pad.top)});
        }
        rt->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, static_cast<float>(pad.left) + pos,
                                          _listElementSize);
    }
}

// ---- queries ----

void ScrollingPooledListBase::ForEachActiveElement(const std::function<void(engine::GameObject*, int32_t)>& action) const {
    // The order is that of the slots, not of the items, since released slots are refilled in
    // place: moving from 3 to 8 to 5 to 10 gives 9, 10, 5, 6, 7, 8. The action must not make the
    // list take or release elements, as that changes the vector being walked.
    for (const ActiveElementUI& slot : _activeElementUIs) action(slot._go, slot._idx);
}

float ScrollingPooledListBase::GetElementPosition(int32_t elementIdx) const {
    const float lead = static_cast<float>(IsVertical() ? _listPadding.top : _listPadding.left);
    const float p = (_listElementSize + _listElementSpacing) * static_cast<float>(elementIdx) + lead;
    // Vertical content is measured from its top with y pointing up, so positions down the list are
    // negative: an inset of 305 is returned as -305.
    return IsVertical() ? -p : p;
}

}  // namespace TrelkEngine
