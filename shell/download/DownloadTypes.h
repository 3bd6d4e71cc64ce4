#pragma once
// The enumerations, the queue contract and the form field of downloads.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/text/EnumNames.h"

namespace TrelkEngine {

enum class DownloadStatus : std::int32_t { NOT_DOWNLOADING = 0, DOWNLOADING = 1, FAILED = 2, SUCCEEDED = 3, ERROR = 4 };
KELVO_ENUM_NAMES(DownloadStatus, NOT_DOWNLOADING, DOWNLOADING, FAILED, SUCCEEDED, ERROR)

enum class DownloadLocation : std::int32_t { REMOTE = 0, LOCAL_PERSISTANT = 1, LOCAL_STREAMING = 2 };
KELVO_ENUM_NAMES(DownloadLocation, REMOTE, LOCAL_PERSISTANT, LOCAL_STREAMING)

// Only KELVO_WEBREQUEST transfers anything; the other two fail at start.
enum class EDownloadLibrary : std::int32_t { KELVO = 0, WEB_PLUGIN = 1, KELVO_WEBREQUEST = 2 };
KELVO_ENUM_NAMES(EDownloadLibrary, KELVO, WEB_PLUGIN, KELVO_WEBREQUEST)

enum class EDownloadAssetType : std::int32_t { NONE = 0, TEXT = 1, TEXTURE = 2, ASSET_BUNDLE = 3 };
KELVO_ENUM_NAMES(EDownloadAssetType, NONE, TEXT, TEXTURE, ASSET_BUNDLE)

// What a request queue starts and waits for: Send() begins the work, and every
// subscriber of the result runs once when it ends, whether it succeeded or not.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    virtual void Send() = 0;
    virtual void Add_pOnResult(std::function<void()> value) = 0;
    // Not supported (nothing removes a result subscription); logged.
    virtual void Remove_pOnResult() = 0;
};

// One posted form field; `doEncrypt` marks it for scrambling.
struct FormDataEntry {
    static constexpr const char* LOG_TAG = "[FormDataEntry] ";
    // A missing value is logged; the entry is still made, with an empty value.
    FormDataEntry(std::string key_, std::optional<std::string> value_, bool doEncrypt_ = false);

    std::string key;
    std::string value;
    bool doEncrypt = false;
};

}  // namespace TrelkEngine
