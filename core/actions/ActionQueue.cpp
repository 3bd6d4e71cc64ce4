#include "core/actions/ActionQueue.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"

namespace TrelkEngine {

SimpleIntegerIdGenerator ActionQueue::_sActionIdGenerator;

ActionQueue::ActionQueue() : ActionQueue(QUEUE_NAME_DEFAULT) {}

ActionQueue::ActionQueue(std::string name) : _name(std::move(name)) { Reset(); }

void ActionQueue::ResetStaticsForTests() { _sActionIdGenerator.Reset(); }

void ActionQueue::Reset() {
    // Nodes still referenced by a running action see the new generation and
    // know they no longer belong to this queue.
    ++_generation;
    _nodes.clear();
    _actionGroups.clear();
    _nextNode = 0;
    _numActive = 0;
}

std::int32_t ActionQueue::AddAction(DAction action, const DOnActionAdded& onActionAdded, bool isAsyncAction,
                                    std::optional<std::string> name, const GroupId& groupId, EActionStart start) {
    if (!action) return -1;

    KELVO_REGISTER_STATIC_RESET("ActionQueue ids", [] { _sActionIdGenerator.Reset(); });
    auto node = std::make_shared<Node>();
    node->_actionId = _sActionIdGenerator._pNew();
    node->_action = std::move(action);
    node->_isAsync = isAsyncAction;
    node->_name = name ? std::move(*name) : std::string(ACTION_NAME_DEFAULT);
    node->_groupId = groupId;
    node->_generation = _generation;
    const std::int32_t id = node->_actionId;

    if (!groupId.IsNull()) _actionGroups[groupId].push_back(id);
    node->_state = EActionState::WAITING;

    if (start == EActionStart::LAST) {
        _nodes.push_back(std::move(node));
    } else {
        _nextNode = std::clamp(_nextNode, 0, static_cast<std::int32_t>(_nodes.size()));
        _nodes.insert(_nodes.begin() + _nextNode, std::move(node));
    }

    if (onActionAdded) onActionAdded(id);
    if (start == EActionStart::NOW && _pIsNextAction()) DoNextAction();
    return id;
}

void ActionQueue::DoActions(const DIsNextActionAllowed& isNextActionAllowed) {
    while (_pIsNextAction() && (!isNextActionAllowed || isNextActionAllowed())) DoNextAction();
}

void ActionQueue::DoActions(int maxActions) {
    int counter = _numActive;
    DoActions([&counter, maxActions] { return counter++ < maxActions; });
}

void ActionQueue::DoActions(float maxSeconds, const DGetSystemSeconds& getSystemSeconds) {
    if (!getSystemSeconds) {
        DoActions();
        return;
    }
    const double start = getSystemSeconds();
    DoActions([&] { return getSystemSeconds() - start < static_cast<double>(maxSeconds); });
}

void ActionQueue::DoNextAction() {
    // A strong reference: a handler may Reset() the queue while this node runs.
    NodePtr node = _nodes[static_cast<std::size_t>(_nextNode)];
    ++_nextNode;
    if (!node) {
        engine::Log::Error(_pLogTag() + "Null node!");
        return;
    }
    switch (node->_state) {
        case EActionState::WAITING: {
            SetActionState(node, EActionState::ACTIVE);
            if (node->_state != EActionState::ACTIVE) return;  // a started handler ended it
            DAction action = std::move(node->_action);
            node->_action = nullptr;
            if (action) action();
            if (node->_state == EActionState::ACTIVE) {
                if (node->_isAsync) {
                    // Keep what the action holds alive until it is reported complete.
                    node->_action = std::move(action);
                } else {
                    SetActionState(node, EActionState::COMPLETE);
                }
            }
            break;
        }
        case EActionState::CANCELLED:
            break;
        default:
            engine::Log::Error(_pLogTag() + "Unexpected action state: " + engine::EnumToString(node->_state));
            break;
    }
}

void ActionQueue::SetActionState(const NodePtr& node, EActionState state) {
    if (node->_state == state) return;
    const EActionState old = node->_state;
    node->_state = state;
    if (!IsInQueue(*node)) {
        // Dropped by Reset(): the new list never counted it.
        if (state == EActionState::COMPLETE || state == EActionState::CANCELLED) node->_action = nullptr;
        return;
    }
    if (old == EActionState::ACTIVE) --_numActive;
    if (state == EActionState::ACTIVE) {
        ++_numActive;
        _onActionStarted.Invoke(node->_actionId);
    }
    if (state == EActionState::COMPLETE || state == EActionState::CANCELLED) OnActionEnded(node);
}

void ActionQueue::OnActionEnded(const NodePtr& node) {
    node->_action = nullptr;
    _onActionEnded.Invoke(node->_actionId);
    if (!IsInQueue(*node)) return;  // an ended handler reset the queue

    if (_pIsAllActionsEnded()) {
        _onAllActionsEnded.Invoke();
        // Only clear when the handlers queued nothing new: work added from an
        // all-ended handler must not be thrown away.
        if (_removePolicy == EActionRemovePolicy::ON_ALL_ENDED && IsInQueue(*node) && _pIsAllActionsEnded()) Reset();
    }

    if (_removePolicy == EActionRemovePolicy::ON_ONE_ENDED && IsInQueue(*node)) {
        auto it = std::find(_nodes.begin(), _nodes.end(), node);
        if (it != _nodes.end()) {
            const auto index = static_cast<std::int32_t>(it - _nodes.begin());
            _nodes.erase(it);
            if (index < _nextNode) --_nextNode;
            // The id no longer names a queued action; a group that still lists it
            // would read it as ended anyway, so the list need not keep it.
            if (!node->_groupId.IsNull()) {
                auto g = _actionGroups.find(node->_groupId);
                if (g != _actionGroups.end()) {
                    std::erase(g->second, node->_actionId);
                    if (g->second.empty()) _actionGroups.erase(g);
                }
            }
        }
    }
}

ActionQueue::NodePtr ActionQueue::FindNode(std::int32_t actionId) const {
    for (const auto& n : _nodes)
        if (n && n->_actionId == actionId) return n;
    return nullptr;
}

void ActionQueue::OnActionComplete(std::int32_t actionId) {
    NodePtr node = FindNode(actionId);
    if (!node) {
        engine::Log::Warning(_pLogTag() + "Failed to find action " + std::to_string(actionId));
        return;
    }
    switch (node->_state) {
        case EActionState::ACTIVE:
            SetActionState(node, EActionState::COMPLETE);
            break;
        case EActionState::CANCELLED:
            break;  // a cancelled asynchronous action may still report
        default:
            engine::Log::Error(_pLogTag() + "Unexpected action state: " + engine::EnumToString(node->_state));
            break;
    }
}

void ActionQueue::CancelAction(std::int32_t actionId) {
    NodePtr node = FindNode(actionId);
    if (!node) return;
    // An action that already ended must not end a second time.
    if (node->_state == EActionState::WAITING || node->_state == EActionState::ACTIVE)
        SetActionState(node, EActionState::CANCELLED);
}

void ActionQueue::CancelActions(const GroupId& groupId) {
    if (groupId.IsNull()) throw std::invalid_argument("groupId is null");
    auto it = _actionGroups.find(groupId);
    if (it == _actionGroups.end()) return;
    // A copy: cancelling runs handlers that may change the groups.
    const std::vector<std::int32_t> ids = it->second;
    for (std::int32_t id : ids) CancelAction(id);
}

bool ActionQueue::IsAllActionsEnded(const GroupId& groupId) const {
    if (groupId.IsNull()) return _pIsAllActionsEnded();
    auto it = _actionGroups.find(groupId);
    if (it == _actionGroups.end()) return true;
    for (std::int32_t id : it->second) {
        NodePtr node = FindNode(id);
        if (node && node->_state != EActionState::COMPLETE && node->_state != EActionState::CANCELLED) return false;
    }
    return true;
}

}  // namespace TrelkEngine
