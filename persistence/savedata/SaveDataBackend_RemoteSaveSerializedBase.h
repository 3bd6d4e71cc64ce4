#pragma once
// The base of a backend that keeps its values in a SaveDataBuffer and stores
// the buffer's text remotely through two operations a subclass supplies,
// optionally keeping a copy of the text in the preference store as a cache.
//
//   class CloudSave : public SaveDataBackend_RemoteSaveSerializedBase {
//       void RemoteSaveImpl(const std::string& text, DOnRemoteSaveImplResult done) override;  // done(ok) once
//       void RemoteLoadImpl(DOnRemoteLoadImplResult done) override;  // done(ok, text) once
//   };
//
// One remote operation runs at a time. Saves asked for while one runs fold
// into one queued save holding the newest text; when it runs, every waiting
// caller gets its result. A load during a load joins it; a load during a save
// fails at once. Results: SUCCESS_REMOTE, else SUCCESS_LOCAL when the cache
// is on, else FAIL. A failed remote load falls back to the cached text; with
// the cache on but empty, or a cached text that cannot be read, it reports
// FAIL and leaves the buffer as it was (nothing in memory is lost). Remote
// text that cannot be read counts as a failed remote load.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/prefs/PlayerPrefsValue.h"
#include "engine/text/EnumNames.h"
#include "persistence/savedata/ISaveDataBackend.h"
#include "persistence/savedata/SaveDataBuffer.h"

namespace TrelkEngine {

class SaveDataBackend_RemoteSaveSerializedBase : public ISaveDataBackend, public SaveDataBuffer::ILoadSaveHandler {
public:
    static constexpr const char* LOG_TAG = "[SaveDataBackend_RemoteSaveSerializedBase] ";
    static constexpr const char* LOCAL_CACHE_KEY_PREFIX = "SDBRSSLC_";

    enum class ELoadSaveResult : std::int32_t { FAIL = 0, SUCCESS_LOCAL = 1, SUCCESS_REMOTE = 2 };
    KELVO_ENUM_NAMES_IN_CLASS(ELoadSaveResult, FAIL, SUCCESS_LOCAL, SUCCESS_REMOTE)
    enum class ELoadSaveOp : std::int32_t { NONE = 0, LOAD = 1, SAVE = 2 };
    KELVO_ENUM_NAMES_IN_CLASS(ELoadSaveOp, NONE, LOAD, SAVE)

    using DOnResult = std::function<void(ELoadSaveResult result)>;
    using DOnRemoteSaveImplResult = std::function<void(bool success)>;
    using DOnRemoteLoadImplResult = std::function<void(bool success, std::optional<std::string> serializedData)>;

    SaveDataBackend_RemoteSaveSerializedBase(std::string saveDataBackendId, bool doLocalCaching);
    ~SaveDataBackend_RemoteSaveSerializedBase() override;

    // ---- ISaveDataBackend: values live in the buffer ----
    std::string _pSaveDataBackendId() const override { return _saveDataBackendId; }
    bool HasKey(std::string_view key) override { return _saveDataBuffer.HasKey(key); }
    bool GetBool(std::string_view key, bool d) override { return _saveDataBuffer.GetBool(key, d); }
    std::int32_t GetInt(std::string_view key, std::int32_t d) override { return _saveDataBuffer.GetInt(key, d); }
    std::int64_t GetLong(std::string_view key, std::int64_t d) override { return _saveDataBuffer.GetLong(key, d); }
    std::uint64_t GetULong(std::string_view key, std::uint64_t d) override { return _saveDataBuffer.GetULong(key, d); }
    float GetFloat(std::string_view key, float d) override { return _saveDataBuffer.GetFloat(key, d); }
    double GetDouble(std::string_view key, double d) override { return _saveDataBuffer.GetDouble(key, d); }
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string_view> d) override {
        return _saveDataBuffer.GetString(key, d);
    }
    void SetBool(std::string_view key, bool v) override { _saveDataBuffer.SetBool(key, v); }
    void SetInt(std::string_view key, std::int32_t v) override { _saveDataBuffer.SetInt(key, v); }
    void SetLong(std::string_view key, std::int64_t v) override { _saveDataBuffer.SetLong(key, v); }
    void SetULong(std::string_view key, std::uint64_t v) override { _saveDataBuffer.SetULong(key, v); }
    void SetFloat(std::string_view key, float v) override { _saveDataBuffer.SetFloat(key, v); }
    void SetDouble(std::string_view key, double v) override { _saveDataBuffer.SetDouble(key, v); }
    void SetString(std::string_view key, std::string_view v) override { _saveDataBuffer.SetString(key, v); }
    void DeleteKey(std::string_view key) override { _saveDataBuffer.DeleteKey(key); }
    void Load() override { _saveDataBuffer.Load(); }
    // True when the text was handed on (cached, remote save started or queued).
    bool Save() override { return _saveDataBuffer.Save(); }

    // ---- SaveDataBuffer::ILoadSaveHandler ----
    void Load(SaveDataBuffer*) override { Load(DOnResult{}); }
    bool Save(SaveDataBuffer*) override {
        Save(DOnResult{});
        return true;
    }

    void Save(DOnResult onResult);
    void Load(DOnResult onResult);

    std::optional<std::string> _pLocalCache() { return _localCache._pValue(); }
    void _pLocalCache(std::optional<std::string> v) { _localCache._pValue(std::move(v)); }
    ELoadSaveOp _pCurrOp() const { return _currOp; }
    bool _pIsRemoteSaveQueued() const { return _isRemoteSaveQueued; }
    SaveDataBuffer& _pSaveDataBuffer() { return _saveDataBuffer; }

protected:
    // Store or fetch the text by any means; call the completion exactly once, now or in a later frame.
    virtual void RemoteSaveImpl(const std::string& serializedData, DOnRemoteSaveImplResult onResult) = 0;
    virtual void RemoteLoadImpl(DOnRemoteLoadImplResult onResult) = 0;

private:
    void RemoteSave(const std::string& serialized, std::vector<DOnRemoteSaveImplResult> onResult);
    void QueueRemoteSave(const std::string& serialized, std::vector<DOnRemoteSaveImplResult> onResult);
    void OnRemoteSaveResult(bool success);
    void CheckRemoteSaveQueue(std::optional<bool> saveSuccess);
    void RemoteLoad(DOnRemoteLoadImplResult onResult);
    void OnRemoteLoadResult(bool success, const std::optional<std::string>& serialized);
    // Reads `text` into the buffer; false (buffer unchanged) when it has no readable header.
    bool DeserializeInto(const std::string& text);
    void Log(const std::string& text) const;

    std::string _saveDataBackendId;
    SaveDataBuffer _saveDataBuffer;
    ELoadSaveOp _currOp = ELoadSaveOp::NONE;
    bool _isRemoteSaveQueued = false;
    std::string _queuedRemoteSaveData;
    std::vector<DOnRemoteSaveImplResult> _onRemoteSaveResult;
    std::vector<DOnRemoteLoadImplResult> _onRemoteLoadResult;
    bool _isLocalCacheEnabled;
    PlayerPrefsValue<std::optional<std::string>> _localCache;
    // Completions that arrive after this backend is gone do nothing.
    std::shared_ptr<SaveDataBackend_RemoteSaveSerializedBase*> _lifeToken;
};

}  // namespace TrelkEngine
