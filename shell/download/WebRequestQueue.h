#pragma once
// A queue of web requests started in order while fewer than a maximum run
// (1 by default; negative: no limit). A request holds its place from Send()
// until its result arrives. Requests can be put last, next, or started at
// once (ahead of everything waiting, whatever the limit or a pause), belong
// to groups and be cancelled; a cancelled request that was already sent runs
// to its end, and its late result is ignored. Any number of requesters can
// pause the queue; it starts nothing new until all have withdrawn.
//
// The queue keeps each queued request alive until it has ended.

#include <cstdint>
#include <memory>
#include <string>

#include "core/actions/ActionQueue.h"
#include "engine/event/Event.h"
#include "shell/download/DownloadTypes.h"
#include "shell/state/BooleanStateRequests.h"

namespace TrelkEngine {

class WebRequestQueue {
public:
    static constexpr const char* LOG_TAG = "[WebRequestQueue] ";
    using GroupId = ActionQueue::GroupId;

    explicit WebRequestQueue(std::string name);
    ~WebRequestQueue() { *_self = nullptr; }
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;

    void SetMaxConcurrentDownloads(int maxConcurrent) { _maxConcurrent = maxConcurrent; }
    std::int32_t SendRequest(std::shared_ptr<IWebRequest> request, const GroupId& groupId = {});
    std::int32_t SendRequestNext(std::shared_ptr<IWebRequest> request, const GroupId& groupId = {});
    std::int32_t SendRequestNow(std::shared_ptr<IWebRequest> request, const GroupId& groupId = {});
    void CancelRequest(std::int32_t downloadId) { _actionQueue.CancelAction(downloadId); }
    // A null group drops every entry without raising anything.
    void CancelRequests(const GroupId& groupId);
    bool IsAllResponsesReceived(const GroupId& groupId) const;
    void Update();
    void PauseRequests(bool wantPaused, const BooleanStateRequests::Source& requester);
    bool _pIsPaused() const { return _isPaused; }
    std::int32_t _pActiveCount() const { return _actionQueue._pActiveCount(); }

    engine::Event<std::int32_t>& _pOnRequestSent() { return _onRequestSent; }
    engine::Event<std::int32_t>& _pOnResponseReceived() { return _onResponseReceived; }
    engine::Event<>& _pOnAllResponsesReceived() { return _onAllResponsesReceived; }

private:
    std::int32_t AddRequest(std::shared_ptr<IWebRequest> request, ActionQueue::EActionStart start,
                            const GroupId& groupId);

    ActionQueue _actionQueue;
    int _maxConcurrent = 1;
    bool _isPaused = false;
    BooleanStateRequests _isPausedRequests;
    engine::Event<std::int32_t> _onRequestSent;
    engine::Event<std::int32_t> _onResponseReceived;
    engine::Event<> _onAllResponsesReceived;
    std::shared_ptr<WebRequestQueue*> _self;  // what late result reports reach; emptied when the queue goes
};

}  // namespace TrelkEngine
