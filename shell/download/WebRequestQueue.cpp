#include "shell/download/WebRequestQueue.h"

#include <typeinfo>

#include "engine/object/TypeName.h"

namespace TrelkEngine {

WebRequestQueue::WebRequestQueue(std::string name)
    : _actionQueue(std::move(name)),
      _isPausedRequests([this](bool v) { _isPaused = v; }, [this] { return _isPaused; }, false,
                        BooleanStateRequests::ERequestField::SOURCE),
      _self(std::make_shared<WebRequestQueue*>(this)) {
    _actionQueue._pOnActionStarted().Add([this](std::int32_t id) { _onRequestSent(id); });
    _actionQueue._pOnActionEnded().Add([this](std::int32_t id) { _onResponseReceived(id); });
    _actionQueue._pOnAllActionsEnded().Add([this] { _onAllResponsesReceived(); });
}

std::int32_t WebRequestQueue::AddRequest(std::shared_ptr<IWebRequest> request, ActionQueue::EActionStart start,
                                         const GroupId& groupId) {
    if (!request) return -1;
    IWebRequest* raw = request.get();
    const std::string name = engine::FullTypeName(typeid(*raw));
    // The action owns the request until it ends; the result report names its entry.
    return _actionQueue.AddAction(
        [request] { request->Send(); },
        [this, raw](std::int32_t id) {
            std::weak_ptr<WebRequestQueue*> self = _self;
            raw->Add_pOnResult([self, id] {
                if (auto q = self.lock(); q && *q) (*q)->_actionQueue.OnActionComplete(id);
            });
        },
        true, name, groupId, start);
}

std::int32_t WebRequestQueue::SendRequest(std::shared_ptr<IWebRequest> request, const GroupId& groupId) {
    return AddRequest(std::move(request), ActionQueue::EActionStart::LAST, groupId);
}
std::int32_t WebRequestQueue::SendRequestNext(std::shared_ptr<IWebRequest> request, const GroupId& groupId) {
    return AddRequest(std::move(request), ActionQueue::EActionStart::NEXT, groupId);
}
std::int32_t WebRequestQueue::SendRequestNow(std::shared_ptr<IWebRequest> request, const GroupId& groupId) {
    return AddRequest(std::move(request), ActionQueue::EActionStart::NOW, groupId);
}

void WebRequestQueue::CancelRequests(const GroupId& groupId) {
    if (groupId.IsNull()) _actionQueue.Reset();
    else _actionQueue.CancelActions(groupId);
}

bool WebRequestQueue::IsAllResponsesReceived(const GroupId& groupId) const {
    return groupId.IsNull() ? _actionQueue._pIsAllActionsEnded() : _actionQueue.IsAllActionsEnded(groupId);
}

void WebRequestQueue::Update() {
    if (_isPaused) return;
    _actionQueue.DoActions([this] { return _maxConcurrent < 0 || _actionQueue._pActiveCount() < _maxConcurrent; });
}

void WebRequestQueue::PauseRequests(bool wantPaused, const BooleanStateRequests::Source& requester) {
    _isPausedRequests.RequestState(wantPaused, requester, 0, true);
}

}  // namespace TrelkEngine
