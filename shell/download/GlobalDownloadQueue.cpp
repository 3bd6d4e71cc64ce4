#include "shell/download/GlobalDownloadQueue.h"

#include "engine/object/GameObject.h"

namespace TrelkEngine {

void GlobalDownloadQueue::OnInitialise() {
    // Made on first access, its object carries the queue's name.
    if (gameObject()->name() == engine::FullTypeNameOf<GlobalDownloadQueue>()) gameObject()->name(QUEUE_NAME);
    _downloadQueue = std::make_unique<WebRequestQueue>(QUEUE_NAME);
    _downloadQueue->_pOnRequestSent().Add([this](std::int32_t id) { _pOnDownloadStarted(id); });
    _downloadQueue->_pOnResponseReceived().Add([this](std::int32_t id) { _pOnDownloadEnded(id); });
    _downloadQueue->_pOnAllResponsesReceived().Add([this] { _pOnAllDownloadsEnded(); });
    _downloadQueue->SetMaxConcurrentDownloads(_maxConcurrentDownloads);
}

bool GlobalDownloadQueue::OnResolveSingletonConflict(GlobalDownloadQueue* newInstance) {
    _maxConcurrentDownloads = newInstance->_maxConcurrentDownloads;
    engine::Object::Destroy(newInstance->gameObject());
    return true;
}

void GlobalDownloadQueue::OnUpdate() {
    if (_downloadQueue) _downloadQueue->Update();
}

std::int32_t GlobalDownloadQueue::Download(std::shared_ptr<DownloadRequest> request, const GroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequest(std::move(request), groupId) : -1;
}
std::int32_t GlobalDownloadQueue::DownloadNext(std::shared_ptr<DownloadRequest> request, const GroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNext(std::move(request), groupId) : -1;
}
std::int32_t GlobalDownloadQueue::DownloadNow(std::shared_ptr<DownloadRequest> request, const GroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNow(std::move(request), groupId) : -1;
}
void GlobalDownloadQueue::CancelDownload(std::int32_t downloadId) {
    if (_downloadQueue) _downloadQueue->CancelRequest(downloadId);
}
void GlobalDownloadQueue::CancelDownloads(const GroupId& groupId) {
    if (_downloadQueue) _downloadQueue->CancelRequests(groupId);
}
void GlobalDownloadQueue::PauseDownloads(bool wantPaused, const BooleanStateRequests::Source& requester) {
    if (_downloadQueue) _downloadQueue->PauseRequests(wantPaused, requester);
}
bool GlobalDownloadQueue::IsAllDownloadsEnded(const GroupId& groupId) const {
    return _downloadQueue ? _downloadQueue->IsAllResponsesReceived(groupId) : true;
}

}  // namespace TrelkEngine
