#pragma once
// Scrambling of the form fields of a download request that are marked
// `doEncrypt`, with the text scrambler: step by step (long texts over several
// frames) or at once, optionally packed into one field.
//
//   FormDataEncryption::Start(request, [](std::shared_ptr<DownloadRequest> r) { queue.Download(r); });
//   FormDataEncryption::EncryptImmediate(form, "", "d");   // marked fields -> one field "d"
//
// An empty key or value scrambles to the empty text and the process goes on;
// a non-empty text that fails to scramble logs "Uh oh. Encryption failed!"
// and stops for good (no completion call).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/download/DownloadRequest.h"

namespace TrelkEngine {

class SimpleDataSerializer;

class FormDataEncryption : public std::enable_shared_from_this<FormDataEncryption> {
public:
    using DOnComplete = std::function<void(std::shared_ptr<DownloadRequest>)>;

    // Starts scrambling the marked entries; the object keeps itself alive until it ends.
    static std::shared_ptr<FormDataEncryption> Start(std::shared_ptr<DownloadRequest> request, DOnComplete onComplete);

    static void EncryptImmediate(std::vector<FormDataEntry>& formData, std::string_view encryptionKeyOverride,
                                 std::string_view singleEncryptedEntryKey);
    static void DecryptImmediate(std::vector<FormDataEntry>& formData, std::string_view encryptionKeyOverride,
                                 std::string_view singleEncryptedEntryKey);

    std::shared_ptr<DownloadRequest> request;

private:
    FormDataEncryption(std::shared_ptr<DownloadRequest> r, DOnComplete onComplete)
        : request(std::move(r)), _onComplete(std::move(onComplete)) {}
    static const SimpleDataSerializer& _queryStringParser();
    void NextEntry(std::size_t from);
    void Scramble(const std::string& text, std::function<void(const std::string&)> then);
    void modifyValue(const std::string& scrambledKey);
    void modifyKey(const std::string& scrambledValue);

    DOnComplete _onComplete;
    std::size_t _changeIndex = 0;
};

}  // namespace TrelkEngine
