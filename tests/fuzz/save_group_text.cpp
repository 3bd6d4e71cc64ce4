// A save-data group's text form read from any text: it never throws (a key
// the group refuses is an error line, not an exception); what the group then
// writes as text reads, in a second group, back to the same text.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Application.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveDataGroup.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveDataGroup;

namespace {

const std::string& DataDir() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("kelvo-fuzz-grouptext-" + std::to_string(::getpid()))).string();
    return dir;
}

// The group text without the key list's own entry (its text names the group's keys, not a value).
std::string WithoutKeyList(const std::string& text) {
    const std::string prefix = std::string(SaveDataGroup::KEY_LIST_KEY) + "|";
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.rfind(prefix, 0) != 0) out += line + "\n";
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::Application::InitPaths(DataDir());

    auto first = std::dynamic_pointer_cast<SaveDataGroup>(SaveDataFacade::CreateSaveDataGroup("G"));
    FUZZ_CHECK(first);
    first->Deserialize(fuzz::Text(data, size));
    const std::string written = WithoutKeyList(first->Serialize());

    auto second = std::dynamic_pointer_cast<SaveDataGroup>(SaveDataFacade::CreateSaveDataGroup("H"));
    FUZZ_CHECK(second);
    second->Deserialize(written);
    FUZZ_CHECK(WithoutKeyList(second->Serialize()) == written);
    return 0;
}
