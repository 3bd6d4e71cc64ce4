#pragma once
// An ordered list of actions that its owner starts one by one under its own
// admission rule (the predicate of DoActions). An action finishes when its
// callback returns, or, when asynchronous, when the owner reports it with
// OnActionComplete. Actions can be queued last, next or started at once,
// belong to groups, be cancelled singly or by group, and raise started,
// ended and all-ended events.
//
// Re-entrancy: an action or event handler may add, cancel or complete actions
// of the same queue, or Reset() it; the list and the cursor are read anew at
// every step. Actions dropped by Reset() leave no trace: their later end
// changes no count and raises nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/actions/SimpleIntegerIdGenerator.h"
#include "engine/event/Event.h"
#include "engine/text/EnumNames.h"

namespace TrelkEngine {

class ActionQueue {
public:
    static constexpr const char* QUEUE_NAME_DEFAULT = "unnamed queue";
    static constexpr const char* ACTION_NAME_DEFAULT = "unnamed action";

    enum class EActionState { NULL_ = 0, WAITING = 1, ACTIVE = 2, COMPLETE = 3, CANCELLED = 4 };
    enum class EActionStart {
        LAST = 0,  // append
        NEXT = 1,  // insert at the cursor
        NOW = 2,   // insert at the cursor and start it at once
    };
    enum class EActionRemovePolicy {
        ON_ALL_ENDED = 0,  // clear the whole queue when everything has ended
        ON_ONE_ENDED = 1,  // remove each action when it ends
        UNMANAGED = 2,     // keep everything until Reset()
    };

    // A group key: a text, a number or an object's address; default-constructed is "no group".
    class GroupId {
    public:
        GroupId() = default;
        GroupId(std::nullptr_t) {}
        GroupId(const char* text) : value_(std::string(text)) {}
        GroupId(std::string text) : value_(std::move(text)) {}
        GroupId(std::string_view text) : value_(std::string(text)) {}
        template <class Int>
            requires std::is_integral_v<Int>
        GroupId(Int number) : value_(static_cast<std::int64_t>(number)) {}
        GroupId(const void* object) {
            if (object) value_ = object;
        }

        bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
        auto operator<=>(const GroupId&) const = default;

    private:
        std::variant<std::monostate, std::int64_t, std::string, const void*> value_;
    };

    using DAction = std::function<void()>;
    using DOnActionAdded = std::function<void(std::int32_t actionId)>;
    using DIsNextActionAllowed = std::function<bool()>;
    using DGetSystemSeconds = std::function<double()>;

    struct Node {
        std::int32_t _actionId = -1;
        DAction _action;  // released when the action ends
        bool _isAsync = false;
        std::string _name;
        EActionState _state = EActionState::NULL_;
        GroupId _groupId;
        std::uint64_t _generation = 0;  // the queue's Reset() count when it was added
    };

    ActionQueue();
    explicit ActionQueue(std::string name);
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;

    // Empties the queue without raising anything.
    void Reset();
    void SetActionRemovePolicy(EActionRemovePolicy removePolicy) { _removePolicy = removePolicy; }

    // Queues action and returns its id, or -1 for an empty action (no id used up).
    std::int32_t AddAction(DAction action, const DOnActionAdded& onActionAdded = {}, bool isAsyncAction = false,
                           std::optional<std::string> name = std::nullopt, const GroupId& groupId = {},
                           EActionStart start = EActionStart::LAST);

    // Starts actions at the cursor while there are any and the predicate (asked
    // before each one; empty means always) allows.
    void DoActions(const DIsNextActionAllowed& isNextActionAllowed = {});
    // Takes at most maxActions minus the active count from the cursor.
    void DoActions(int maxActions);
    // Starts actions while less than maxSeconds have passed since the call.
    void DoActions(float maxSeconds, const DGetSystemSeconds& getSystemSeconds);

    // An asynchronous action has finished.
    void OnActionComplete(std::int32_t actionId);
    // Ends a waiting or active action; an action that already ended is left alone.
    void CancelAction(std::int32_t actionId);
    // Cancels every action of the group in the group's order; a null group is a
    // programming error (std::invalid_argument).
    void CancelActions(const GroupId& groupId);

    bool IsAllActionsEnded(const GroupId& groupId) const;

    bool _pIsNextAction() const { return _nextNode < static_cast<std::int32_t>(_nodes.size()); }
    bool _pIsEmpty() const { return !_pIsNextAction(); }
    bool _pIsAllActionsEnded() const { return !_pIsNextAction() && _numActive == 0; }
    std::int32_t _pTotalCount() const { return static_cast<std::int32_t>(_nodes.size()); }
    std::int32_t _pActiveCount() const { return _numActive; }
    std::string _pLogTag() const { return "[ActionQueue:" + _name + "] "; }
    const std::string& _pName() const { return _name; }

    engine::Event<std::int32_t>& _pOnActionStarted() { return _onActionStarted; }
    engine::Event<std::int32_t>& _pOnActionEnded() { return _onActionEnded; }
    engine::Event<>& _pOnAllActionsEnded() { return _onAllActionsEnded; }

    // Restarts the id counter shared by every queue (test fixture only).
    static void ResetStaticsForTests();

private:
    using NodePtr = std::shared_ptr<Node>;

    static SimpleIntegerIdGenerator _sActionIdGenerator;

    std::string _name;
    EActionRemovePolicy _removePolicy = EActionRemovePolicy::ON_ALL_ENDED;
    std::vector<NodePtr> _nodes;
    std::map<GroupId, std::vector<std::int32_t>> _actionGroups;
    std::int32_t _nextNode = 0;
    std::int32_t _numActive = 0;
    std::uint64_t _generation = 0;
    engine::Event<std::int32_t> _onActionStarted;
    engine::Event<std::int32_t> _onActionEnded;
    engine::Event<> _onAllActionsEnded;

    void DoNextAction();
    void SetActionState(const NodePtr& node, EActionState state);
    void OnActionEnded(const NodePtr& node);
    NodePtr FindNode(std::int32_t actionId) const;
    bool IsInQueue(const Node& node) const { return node._generation == _generation; }
};

KELVO_ENUM_NAMES(ActionQueue::EActionState, NULL_, WAITING, ACTIVE, COMPLETE, CANCELLED)
KELVO_ENUM_NAMES(ActionQueue::EActionStart, LAST, NEXT, NOW)
KELVO_ENUM_NAMES(ActionQueue::EActionRemovePolicy, ON_ALL_ENDED, ON_ONE_ENDED, UNMANAGED)

}  // namespace TrelkEngine
