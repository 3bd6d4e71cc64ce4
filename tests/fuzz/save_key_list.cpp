// A save-data group reading any stored key list: it never throws, holds each
// key once (its index and its list agree), and the list it stores back reads
// again, in a second group over the same values, to the same keys in the same
// order.
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveDataGroup.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveDataGroup;

namespace {

const std::string& DataDir() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("kelvo-fuzz-keylist-" + std::to_string(::getpid()))).string();
    return dir;
}

// Every key named before a ':' in the text gets a value, so validation keeps what parses.
void StoreValuesFor(const std::string& prefix, const std::string& list) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string pair = list.substr(start, end - start);
        const std::size_t colon = pair.find(':');
        if (colon != std::string::npos) engine::PlayerPrefs::SetInt(prefix + pair.substr(0, colon), 1);
        start = end + 1;
    }
}

std::vector<std::string> KeysOf(const SaveDataGroup& group) {
    std::vector<std::string> keys;
    for (const auto& data : group._pKeyDataList())
        if (data->_key != SaveDataGroup::KEY_LIST_KEY) keys.push_back(data->_key);
    return keys;
}

SaveDataGroup& Load(const std::string& id, const std::string& list) {
    StoreValuesFor(id + "_", list);
    engine::PlayerPrefs::SetString(id + "_" + SaveDataGroup::KEY_LIST_KEY, list);
    return static_cast<SaveDataGroup&>(*SaveDataFacade::CreateSaveDataGroup(id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::Application::InitPaths(DataDir());

    SaveDataGroup& first = Load("G", std::string(fuzz::Text(data, size)));
    std::set<std::string> seen;
    for (const auto& keyData : first._pKeyDataList()) {
        FUZZ_CHECK(seen.insert(keyData->_key).second);
        FUZZ_CHECK(first.GetKeyData(keyData->_key) == keyData.get());
    }

    // What the group stored reads again to the same keys.
    const std::string stored = engine::PlayerPrefs::GetString("G_SDGKLK");
    SaveDataGroup& second = Load("H", stored);
    FUZZ_CHECK(KeysOf(second) == KeysOf(first));
    return 0;
}
