#pragma once
// The app-wide download queue: a scene singleton kept across scene loads that
// owns one WebRequestQueue named "GlobalDownloadQueue" and advances it every
// frame, so queued downloads survive scene changes.
//
//   GlobalDownloadQueue::_pInstance()->Download(request, nullptr);

#include <cstdint>
#include <memory>

#include "core/patterns/TrelkMonoSingleton.h"
#include "engine/event/Event.h"
#include "shell/download/DownloadRequest.h"
#include "shell/download/WebRequestQueue.h"

namespace TrelkEngine {

class GlobalDownloadQueue : public TrelkMonoSingleton<GlobalDownloadQueue> {
public:
    static constexpr const char* LOG_TAG = "[GlobalDownloadQueue] ";
    static constexpr const char* QUEUE_NAME = "GlobalDownloadQueue";
    using GroupId = WebRequestQueue::GroupId;

    int _maxConcurrentDownloads = 1;  // editor-set

    // The download's id, or -1 before the queue exists.
    std::int32_t Download(std::shared_ptr<DownloadRequest> request, const GroupId& groupId = {});
    std::int32_t DownloadNext(std::shared_ptr<DownloadRequest> request, const GroupId& groupId = {});
    std::int32_t DownloadNow(std::shared_ptr<DownloadRequest> request, const GroupId& groupId = {});
    void CancelDownload(std::int32_t downloadId);
    void CancelDownloads(const GroupId& groupId);
    void PauseDownloads(bool wantPaused, const BooleanStateRequests::Source& requester);
    bool IsAllDownloadsEnded(const GroupId& groupId) const;

    engine::Event<std::int32_t> _pOnDownloadStarted;
    engine::Event<std::int32_t> _pOnDownloadEnded;
    engine::Event<> _pOnAllDownloadsEnded;
    WebRequestQueue* _pQueue() const { return _downloadQueue.get(); }

protected:
    void OnInitialise() override;
    bool OnResolveSingletonConflict(GlobalDownloadQueue* newInstance) override;
    void OnUpdate() override;

private:
    std::unique_ptr<WebRequestQueue> _downloadQueue;
};

}  // namespace TrelkEngine
