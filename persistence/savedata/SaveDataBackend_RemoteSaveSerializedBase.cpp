/*
 * Turns the value buffer into one text and passes it through two remote operations supplied by a
 * subclass, one at a time. The plain Save and Load go to the buffer, which calls back into this
 * class as its handler and lands in the overloads that take a result callback. Those deal with the
 * cache and the buffer, while RemoteSave and RemoteLoad guard the remote calls with _currOp and
 * hold the waiting callbacks. A completion first sets _currOp back to NONE, then hands out results
 * or starts the queued save.
 */
#include "persistence/savedata/SaveDataBackend_RemoteSaveSerializedBase.h"

#include <utility>

#include "core/io/Utils.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TrelkEngine {

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

// The unnamed second argument is ignored: a key that cannot be read gives nullopt, which Load
// takes as no cached text.
std::optional<std::string> ReadCache(const std::string& key, const std::optional<std::string>&) {
    std::string text;
    if (!engine::PlayerPrefs::TryGetString(key, text)) return std::nullopt;
    return text;
}

// nullopt removes the key, so the next ReadCache gives nullopt again.
void WriteCache(const std::string& key, const std::optional<std::string>& value) {
    if (value) engine::PlayerPrefs::SetString(key, *value);
    else engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace

// The id is copied, not moved, because several members are built from it. _lifeToken is declared
// last and so destroyed first: weak references to it expire before the buffer and the callback
// lists go.
SaveDataBackend_RemoteSaveSerializedBase::SaveDataBackend_RemoteSaveSerializedBase(std::string saveDataBackendId,
                                                                                   bool doLocalCaching)
    : _saveDataBackendId(saveDataBackendId),
      _saveDataBuffer(saveDataBackendId, this),
      _isLocalCacheEnabled(doLocalCaching),
      _localCache(LOCAL_CACHE_KEY_PREFIX + Utils::MakeSafeIDStr(saveDataBackendId), ReadCache, WriteCache,
                  std::optional<std::string>{}, true),
      _lifeToken(std::make_shared<SaveDataBackend_RemoteSaveSerializedBase*>(this)) {}

SaveDataBackend_RemoteSaveSerializedBase::~SaveDataBackend_RemoteSaveSerializedBase() = default;

void SaveDataBackend_RemoteSaveSerializedBase::Log(const std::string& text) const {
    engine::Log::Info(LOG_TAG + text);
}

bool SaveDataBackend_RemoteSaveSerializedBase::DeserializeInto(const std::string& text) {
    Log("Load.Deserialize:\n" + text);
    return _saveDataBuffer.Deserialize(text);
}

// ---- saving ----

void SaveDataBackend_RemoteSaveSerializedBase::Save(DOnResult onResult) {
    Log("Save");
    // A snapshot: values set after this line wait for the next Save, even when this text is only
    // queued.
    const std::string serialized = _saveDataBuffer.Serialize();
    if (_isLocalCacheEnabled) {
        Log("LocalSave");
        // Written before the remote save starts, which is what lets a remote failure be reported
        // as SUCCESS_LOCAL below.
        _pLocalCache(serialized);
    }
    std::weak_ptr<SaveDataBackend_RemoteSaveSerializedBase*> self = _lifeToken;
    RemoteSave(serialized, {[self, onResult = std::move(onResult)](bool success) {
                   const auto alive = self.lock();
                   if (!alive) return;
                   SaveDataBackend_RemoteSaveSerializedBase* me = *alive;
                   me->Log(std::string("Save.OnResult: ") + BoolText(success));
                   if (!onResult) return;
                   onResult(success                   ? ELoadSaveResult::SUCCESS_REMOTE
                            : me->_isLocalCacheEnabled ? ELoadSaveResult::SUCCESS_LOCAL
                                                       : ELoadSaveResult::FAIL);
               }});
}

void SaveDataBackend_RemoteSaveSerializedBase::RemoteSave(const std::string& serialized,
                                                          std::vector<DOnRemoteSaveImplResult> onResult) {
    Log("RemoteSave");
    // A running load counts as busy too; its end starts the queued save.
    if (_currOp != ELoadSaveOp::NONE) {
        Log("RemoteSave: Busy: " + engine::EnumToString(_currOp));
        QueueRemoteSave(serialized, std::move(onResult));
        return;
    }
    _onRemoteSaveResult = std::move(onResult);
    // Set before the call, since RemoteSaveImpl may complete inline. Set afterwards, SAVE would
    // stay in place and later saves would only queue.
    _currOp = ELoadSaveOp::SAVE;
    std::weak_ptr<SaveDataBackend_RemoteSaveSerializedBase*> self = _lifeToken;
    RemoteSaveImpl(serialized, [self](bool success) {
        const auto alive = self.lock();
        if (!alive) return;
        SaveDataBackend_RemoteSaveSerializedBase* me = *alive;
        me->Log(std::string("RemoteSave.OnResult: ") + BoolText(success));
        // Must come before OnRemoteSaveResult, or the queued save started there would find the
        // backend busy and queue itself again.
        me->_currOp = ELoadSaveOp::NONE;
        me->OnRemoteSaveResult(success);
    });
}

// Replaces the text but adds to the callbacks. If save A is running when B and C arrive, C's text
// overwrites B's, and the callbacks of A, B and C wait in one list.
void SaveDataBackend_RemoteSaveSerializedBase::QueueRemoteSave(const std::string& serialized,
                                                               std::vector<DOnRemoteSaveImplResult> onResult) {
    Log("QueueRemoteSave");
    _isRemoteSaveQueued = true;
    _queuedRemoteSaveData = serialized;
    for (auto& cb : onResult) _onRemoteSaveResult.push_back(std::move(cb));
}

void SaveDataBackend_RemoteSaveSerializedBase::OnRemoteSaveResult(bool success) {
    Log(std::string("OnRemoteSaveResult: ") + BoolText(success));
    CheckRemoteSaveQueue(success);
}

// Runs after each finished operation. nullopt means a load ended, so there is no save result to
// hand out.
void SaveDataBackend_RemoteSaveSerializedBase::CheckRemoteSaveQueue(std::optional<bool> saveSuccess) {
    Log("CheckRemoteSaveQueue");
    if (_isRemoteSaveQueued) {
        _isRemoteSaveQueued = false;
        std::string queued = std::move(_queuedRemoteSaveData);
        _queuedRemoteSaveData.clear();
        // This includes callers of the save that just ended: they get the queued save's result
        // instead. The list is moved out first because RemoteSave assigns the member anew.
        std::vector<DOnRemoteSaveImplResult> callbacks = std::move(_onRemoteSaveResult);
        _onRemoteSaveResult.clear();
        RemoteSave(queued, std::move(callbacks));
        return;
    }
    if (_onRemoteSaveResult.empty() || !saveSuccess) return;
    std::vector<DOnRemoteSaveImplResult> callbacks = std::move(_onRemoteSaveResult);
    _onRemoteSaveResult.clear();
    // The loop runs over a local list, so a callback may call Save again without changing what is
    // being iterated.
    for (auto& cb : callbacks)
        if (cb) cb(*saveSuccess);
}

// ---- loading ----

void SaveDataBackend_RemoteSaveSerializedBase::Load(DOnResult onResult) {
    Log("Load");
    std::optional<std::string> cached;
    if (_isLocalCacheEnabled) {
        Log("LocalLoad");
        cached = _pLocalCache();
    }
    std::weak_ptr<SaveDataBackend_RemoteSaveSerializedBase*> self = _lifeToken;
    RemoteLoad([self, cached, onResult = std::move(onResult)](bool success, std::optional<std::string> data) {
        const auto alive = self.lock();
        if (!alive) return;
        SaveDataBackend_RemoteSaveSerializedBase* me = *alive;
        me->Log(std::string("Load.OnResult: ") + BoolText(success));
        ELoadSaveResult result = ELoadSaveResult::FAIL;
        // Remote text that cannot be read is a failed remote load: the cache applies.
        if (success && data && me->DeserializeInto(*data)) {
            result = ELoadSaveResult::SUCCESS_REMOTE;
        } else if (success && !data) {
            // The remote side answered that it holds no text: this counts as success, empties the
            // buffer and leaves the cache unused.
            me->Log("Load.Deserialize:\nnull");
            me->_saveDataBuffer.Clear();
            result = ELoadSaveResult::SUCCESS_REMOTE;
        } else if (me->_isLocalCacheEnabled && cached && me->DeserializeInto(*cached)) {
            result = ELoadSaveResult::SUCCESS_LOCAL;
        }
        // Otherwise the buffer keeps what it held: nothing in memory is thrown away.
        if (onResult) onResult(result);
    });
}

void SaveDataBackend_RemoteSaveSerializedBase::RemoteLoad(DOnRemoteLoadImplResult onResult) {
    Log("RemoteLoad");
    if (_currOp == ELoadSaveOp::SAVE) {
        engine::Log::Error(std::string(LOG_TAG) + "RemoteLoad: Unexpected load while saving");
        Log("RemoteLoad.OnResult: False\nOnRemoteLoadResult: False");
        // Only this caller is told; the callback made by Load then tries the cached text.
        if (onResult) onResult(false, std::nullopt);
        return;
    }
    if (_currOp == ELoadSaveOp::LOAD) {
        _onRemoteLoadResult.push_back(std::move(onResult));
        return;
    }
    _onRemoteLoadResult.clear();
    _onRemoteLoadResult.push_back(std::move(onResult));
    _currOp = ELoadSaveOp::LOAD;
    std::weak_ptr<SaveDataBackend_RemoteSaveSerializedBase*> self = _lifeToken;
    RemoteLoadImpl([self](bool success, std::optional<std::string> data) {
        const auto alive = self.lock();
        if (!alive) return;
        SaveDataBackend_RemoteSaveSerializedBase* me = *alive;
        me->Log(std::string("RemoteLoad.OnResult: ") + BoolText(success) + "\n" + data.value_or("null"));
        me->_currOp = ELoadSaveOp::NONE;
        me->OnRemoteLoadResult(success, data);
    });
}

void SaveDataBackend_RemoteSaveSerializedBase::OnRemoteLoadResult(bool success, const std::optional<std::string>& serialized) {
    Log(std::string("OnRemoteLoadResult: ") + BoolText(success));
    // Moved out before the calls, so a load started by a callback collects its waiters in a fresh
    // list.
    std::vector<DOnRemoteLoadImplResult> callbacks = std::move(_onRemoteLoadResult);
    _onRemoteLoadResult.clear();
    for (auto& cb : callbacks)
        if (cb) cb(success, serialized);
    // Saves asked for during the load start here, after the load's callbacks have run.
    CheckRemoteSaveQueue(std::nullopt);
}

}  // namespace TrelkEngine
