/*
 * Holds the standing requests in a list and derives one value from them. A change to the requests
 * or to the default leads to RefreshState, which computes the desired value and corrects the
 * controlled one through the callbacks. Requests whose source has died are removed lazily, while
 * the value is being computed. The result is not stored here, so the getter is the sole word on
 * the current value.
 */
#include "shell/state/BooleanStateRequests.h"

#include <limits>

#include "engine/log/Log.h"

namespace TrelkEngine {

std::string BooleanStateRequests::Source::ToString() const {
    if (IsNull()) return "null";
    // life_ is set only for engine objects, so the cast back from void fits; IsNull has already
    // ruled out a destroyed one.
    if (life_) return static_cast<const engine::Object*>(identity_)->ToString();
    return text_.empty() ? "null" : text_;
}

BooleanStateRequests::BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                                           ERequestField requestIdFields)
    : _setState(std::move(setState)),
      _getState(std::move(getState)),
      _defaultState(defaultState),
      _requestIdFields(requestIdFields) {
    ResetState();
}

void BooleanStateRequests::RequestState(bool wantRequest, const Source& source, int32_t priority, bool wantState) {
    if (wantRequest) AddStateRequest(source, priority, wantState);
    else RemoveStateRequest(source, priority, wantState);
}

void BooleanStateRequests::SetDefaultState(bool defaultState) {
    _defaultState = defaultState;
    RefreshState();
}

void BooleanStateRequests::ForEachStateRequest(const std::function<void(const Source&, int32_t, bool)>& action) {
    if (!action) return;
    for (auto it = _requests.begin(); it != _requests.end();) {
        // Taken before the call because erasing a list node invalidates only iterators to that
        // node.
        auto next = std::next(it);
        // Copies, so the action may withdraw this very request.
        Source source = it->_source;
        action(source, it->_priority, it->_state);
        it = next;
    }
}

bool BooleanStateRequests::ResolveConflict(int32_t /*priority*/) { return _defaultState; }

void BooleanStateRequests::ResetState() {
    _requests.clear();
    RefreshState();
}

std::list<BooleanStateRequests::Request>::iterator BooleanStateRequests::FindRequest(const Source& source,
                                                                                     int32_t priority, bool state) {
    // Returns the first request equal in the enabled identity fields. With SOURCE alone, a source
    // has one standing request whatever its priority; with SOURCE and PRIORITY together it can
    // hold one at 0 and another at 5. A null source matches nothing while SOURCE is enabled.
    for (auto it = _requests.begin(); it != _requests.end(); ++it) {
        if (HasField(_requestIdFields, ERequestField::SOURCE) && !(it->_source == source && !it->_source.IsNull()))
            continue;
        if (HasField(_requestIdFields, ERequestField::PRIORITY) && it->_priority != priority) continue;
        if (HasField(_requestIdFields, ERequestField::STATE) && it->_state != state) continue;
        return it;
    }
    return _requests.end();
}

void BooleanStateRequests::AddStateRequest(const Source& source, int32_t priority, bool state) {
    if (source.IsNull()) {
        engine::Log::Error(std::string(LOG_TAG) + "Can not add request with null source!");
        return;
    }
    auto it = FindRequest(source, priority, state);
    if (it != _requests.end()) {
        bool changed = false;
        // The source can differ only when SOURCE is not an identity field; the standing request
        // then passes to the new source and keeps its place in the list.
        if (!(it->_source == source)) {
            it->_source = source;
            changed = true;
        }
        if (it->_state != state) {
            it->_state = state;
            changed = true;
        }
        if (it->_priority != priority) {
            it->_priority = priority;
            changed = true;
        }
        if (!changed) return;
    } else {
        _requests.emplace_back(source, priority, state);
    }
    RefreshState();
}

void BooleanStateRequests::RemoveStateRequest(const Source& source, int32_t priority, bool state) {
    if (source.IsNull()) engine::Log::Warning(std::string(LOG_TAG) + "Removing request with null source!");
    auto it = FindRequest(source, priority, state);
    if (it == _requests.end()) return;
    _requests.erase(it);
    RefreshState();
}

bool BooleanStateRequests::GetDesiredState(bool isRefreshing) {
    if (_requests.empty()) return _defaultState;
    bool winner = _defaultState;
    int32_t best = std::numeric_limits<int32_t>::min();
    bool conflict = false;
    bool dropped = false;
    // Example with default false: true at 0, false at 5 and true at 5 end in conflict at 5, so
    // ResolveConflict decides; a further true at 7 clears the conflict and wins.
    for (auto it = _requests.begin(); it != _requests.end();) {
        if (it->_source.IsNull()) {
            // Its source was destroyed: the request goes with it.
            it = _requests.erase(it);
            dropped = true;
            continue;
        }
        if (it->_priority > best) {
            best = it->_priority;
            winner = it->_state;
            conflict = false;
        } else if (it->_priority == best && it->_state != winner) {
            conflict = true;
        }
        ++it;
    }
    bool result = conflict ? ResolveConflict(best) : winner;
    // During a refresh the caller applies the result itself, so only a call from elsewhere has to
    // start one here for the dropped requests.
    if (dropped && !isRefreshing) RefreshState();
    return result;
}

void BooleanStateRequests::CheckState(const std::function<void(bool)>& onWrongState, bool isRefreshing) {
    // Computed before the getter check, so dead requests are removed even when no getter is set.
    bool desired = GetDesiredState(isRefreshing);
    if (!_getState) {
        engine::Log::Error(std::string(LOG_TAG) + "No state getter set");
        return;
    }
    if (_getState() != desired && onWrongState) onWrongState(desired);
}

void BooleanStateRequests::RefreshState() {
    CheckState(
        [this](bool desired) {
            if (_setState) _setState(desired);
            else engine::Log::Error(std::string(LOG_TAG) + "No state setter set");
        },
        true);
}

}  // namespace TrelkEngine
