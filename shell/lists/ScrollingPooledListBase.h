#pragma once
// A long list of equally sized items in a scroll view that keeps only the
// visible items (plus a margin each side) as UI objects. The objects come
// from a PrefabPool of one element template; as the content scrolls, items
// leaving the window go back to the pool and newly visible ones are taken
// from it and handed to the owner to fill in.
//
//   class Rows : public engine::Script, public ScrollingPooledListBase::IOwner { ... };
//   list->_owner = rows; list->_listElementUIPrefab = rowTemplate; ...  // before Awake
//   rows->Add(...); list->OnElementCountChanged();
//
// The list builds its own "ScrollRect" / "Content" structure, scroll view,
// mask and "ElementPool" when the scene gives none. Sizes follow the stated
// rules: the first kept item is the scroll offset over (item size + spacing)
// rounded up, minus the allocation padding, so without padding an item partly
// scrolled out at the start is no longer kept; the right (top) padding of an
// element is applied as given. An item size plus spacing of 0 or less, or not
// finite, is refused with one error and nothing is allocated.
//
// Per frame it measures the viewport and the scroll offset; work happens only
// when one of them changes the kept range. A steady frame allocates nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/RectTransform.h"

namespace engine {
class ScrollRect;
}

namespace TrelkEngine {

class PrefabPool;

class ScrollingPooledListBase : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[ScrollingPooledListBase] ";

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual int32_t _pElementCount() const = 0;
        virtual void InitialiseElementUI(engine::GameObject* elementUI, int32_t elementIdx) = 0;
        // The object is about to go back to the pool.
        virtual void UninitialiseElementUI(engine::GameObject* elementUI, int32_t elementIdx) = 0;
    };

    struct ActiveElementUI {
        engine::GameObject* _go = nullptr;
        int32_t _idx = -1;  // -1: an empty slot
    };
    static constexpr ActiveElementUI NULL_ACTIVE_ELEMENT_UI{nullptr, -1};

    static constexpr engine::Vector2 VECTOR2_CENTRE{0.5f, 0.5f};
    static constexpr engine::Vector2 VECTOR2_BOTTOM_LEFT{0.0f, 0.0f};
    static constexpr engine::Vector2 VECTOR2_LEFT{0.0f, 0.5f};
    static constexpr engine::Vector2 VECTOR2_TOP_LEFT{0.0f, 1.0f};
    static constexpr engine::Vector2 VECTOR2_TOP{0.5f, 1.0f};
    static constexpr engine::Vector2 VECTOR2_TOP_RIGHT{1.0f, 1.0f};

    // ---- editor settings (set before Awake) ----
    engine::Ref<engine::Object> _owner;  // a component implementing IOwner, or an object carrying one
    engine::Ref<engine::GameObject> _listElementUIPrefab;
    int32_t _listElementUIPoolSize = 0;
    engine::RectOffset _listPadding;
    float _listElementSpacing = 0.0f;
    int32_t _listElementAllocPadding = 0;
    int32_t _maskSoftness = 0;
    bool _setElementAnchoring = true;
    engine::Ref<engine::RectTransform> _scrollRectTrans;
    engine::Ref<engine::RectTransform> _contentTrans;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<PrefabPool> _listElementUIPool;

    engine::ScrollRect* _pScrollRect() const { return _scrollRect.get(); }
    float _pListElementSize() const { return _listElementSize; }
    virtual engine::RectTransform::Axis _pScrollAxis() const = 0;

    void ManualRefresh() { FullRefresh(); }
    // Every element back to the pool (uninitialised), then a full refresh.
    void FullReset();
    void OnElementCountChanged();
    void ForEachActiveElement(const std::function<void(engine::GameObject*, int32_t)>& action) const;
    // The start of an item along the axis, in the content's coordinates.
    float GetElementPosition(int32_t elementIdx) const;

    // ---- for inspection ----
    const std::vector<ActiveElementUI>& _pActiveElementUIs() const { return _activeElementUIs; }
    int32_t _pActiveElementFirst() const { return _activeElementFirst; }
    int32_t _pActiveElementCountTarget() const { return _activeElementCountTarget; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnUpdate() override;

    virtual const char* _pLogTag() const { return LOG_TAG; }

private:
    bool IsVertical() const { return _pScrollAxis() == engine::RectTransform::Axis::Vertical; }
    void ResolveOwner();
    void CreateUIStructure();
    void CreatePool();
    void FullRefresh();
    void UpdateViewportSize();
    void UpdateContentSize();
    void UpdateCountTarget();
    void UpdateFirstIndex();
    void Allocate();
    void PositionElement(engine::GameObject* go, int32_t idx) const;
    void Release(ActiveElementUI& slot);
    // Item size + spacing when usable; false (one error) otherwise.
    bool Step(float& step);
    static void ShowElement(engine::GameObject* go, bool show);

    IOwner* _ownerInt = nullptr;
    engine::Ref<engine::Object> _ownerLife;  // the owner as an object, so a destroyed one reads null
    std::vector<ActiveElementUI> _activeElementUIs;
    bool _hasSlots = false;
    float _viewportSize = 0.0f;
    float _listElementSize = 0.0f;
    int32_t _activeElementFirst = 0;
    int32_t _activeElementCountTarget = 0;
    bool _stepErrorLogged = false;
};

class VerticalScrollingPooledList final : public ScrollingPooledListBase {
public:
    static constexpr const char* LOG_TAG = "[VerticalScrollingPooledList] ";
    engine::RectTransform::Axis _pScrollAxis() const override { return engine::RectTransform::Axis::Vertical; }

protected:
    const char* _pLogTag() const override { return LOG_TAG; }
};

class HorizontalScrollingPooledList final : public ScrollingPooledListBase {
public:
    static constexpr const char* LOG_TAG = "[HorizontalScrollingPooledList] ";
    engine::RectTransform::Axis _pScrollAxis() const override { return engine::RectTransform::Axis::Horizontal; }

protected:
    const char* _pLogTag() const override { return LOG_TAG; }
};

}  // namespace TrelkEngine
