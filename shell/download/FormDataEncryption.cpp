#include "shell/download/FormDataEncryption.h"

#include "core/serialization/BasicEncryption.h"
#include "core/serialization/SimpleDataSerializer.h"
#include "engine/log/Log.h"
#include "engine/text/UrlEscape.h"

namespace TrelkEngine {

const SimpleDataSerializer& FormDataEncryption::_queryStringParser() {
    static const SimpleDataSerializer parser(u'&', u'=', std::string());
    return parser;
}

std::shared_ptr<FormDataEncryption> FormDataEncryption::Start(std::shared_ptr<DownloadRequest> request,
                                                              DOnComplete onComplete) {
    std::shared_ptr<FormDataEncryption> self(new FormDataEncryption(std::move(request), std::move(onComplete)));
    self->NextEntry(0);
    return self;
}

void FormDataEncryption::NextEntry(std::size_t from) {
    auto& form = request->formData;
    for (std::size_t i = from; i < form.size(); ++i) {
        if (!form[i].doEncrypt) continue;
        _changeIndex = i;
        auto self = shared_from_this();
        Scramble(form[i].key, [self](const std::string& s) { self->modifyValue(s); });
        return;
    }
    if (_onComplete) _onComplete(request);
}

// The empty text scrambles to the empty text: no work, and not a failure.
void FormDataEncryption::Scramble(const std::string& text, std::function<void(const std::string&)> then) {
    if (text.empty()) {
        then(std::string());
        return;
    }
    BasicEncryption* scrambler = BasicEncryption::Instance();
    if (static_cast<int>(text.size()) > BasicEncryption::CHARACTER_THRESHOLD) {
        scrambler->encrypt(text, [then = std::move(then)](const std::string& s) {
            if (s.empty()) engine::Log::Error("Uh oh. Encryption failed!");
            else then(s);
        });
        return;
    }
    const std::string scrambled = scrambler->encryptImmediate(text);
    if (scrambled.empty()) {
        engine::Log::Error("Uh oh. Encryption failed!");
        return;
    }
    then(scrambled);
}

void FormDataEncryption::modifyValue(const std::string& scrambledKey) {
    FormDataEntry& entry = request->formData[_changeIndex];
    entry.key = scrambledKey;
    auto self = shared_from_this();
    Scramble(entry.value, [self](const std::string& s) { self->modifyKey(s); });
}

void FormDataEncryption::modifyKey(const std::string& scrambledValue) {
    request->formData[_changeIndex].value = scrambledValue;
    NextEntry(_changeIndex + 1);
}

void FormDataEncryption::EncryptImmediate(std::vector<FormDataEntry>& formData, std::string_view keyOverride,
                                          std::string_view singleKey) {
    if (singleKey.empty()) {
        for (FormDataEntry& e : formData) {
            if (!e.doEncrypt) continue;
            e.key = BasicEncryption::EncryptImmediateFast(e.key, keyOverride);
            e.value = BasicEncryption::EncryptImmediateFast(e.value, keyOverride);
        }
        return;
    }
    std::string packed;
    std::vector<FormDataEntry> kept;
    for (FormDataEntry& e : formData) {
        if (e.doEncrypt) packed += e.key + "=" + engine::FormEscape(e.value) + "&";
        else kept.push_back(std::move(e));
    }
    formData = std::move(kept);
    if (!packed.empty())
        formData.emplace_back(std::string(singleKey), BasicEncryption::EncryptImmediateFast(packed, keyOverride), true);
}

void FormDataEncryption::DecryptImmediate(std::vector<FormDataEntry>& formData, std::string_view keyOverride,
                                          std::string_view singleKey) {
    if (singleKey.empty()) {
        for (FormDataEntry& e : formData) {
            if (!e.doEncrypt) continue;
            e.key = BasicEncryption::DecryptImmediateFast(e.key, keyOverride);
            e.value = BasicEncryption::DecryptImmediateFast(e.value, keyOverride);
        }
        return;
    }
    for (std::size_t i = 0; i < formData.size(); ++i) {
        if (formData[i].key != singleKey) continue;
        const std::string text = BasicEncryption::DecryptImmediateFast(formData[i].value, keyOverride);
        formData.erase(formData.begin() + static_cast<std::ptrdiff_t>(i));
        _queryStringParser().DeserializePairs(
            text, nullptr, [&](int, std::string_view key, std::optional<std::string_view> value) {
                formData.emplace_back(std::string(key), engine::FormUnescape(value.value_or("")), true);
            });
        return;
    }
}

}  // namespace TrelkEngine
