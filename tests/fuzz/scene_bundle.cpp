// A scene bundle from any bytes: refused with a named check, or opened with
// every entry inside the file and apart from the others, its objects of known
// kinds; the same bytes always give the same answer.
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/SceneBundle.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::SceneBundle::RegisterKind(
            "Piece", engine::BundleKind{{{"size", engine::BundleFieldType::Vector3},
                                         {"on", engine::BundleFieldType::Bool},
                                         {"targets", engine::BundleFieldType::LinkList}},
                                        nullptr, nullptr});
        return true;
    }();
    (void)once;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string failed;
    auto bundle = engine::SceneBundle::Open(bytes, "fuzz", &failed);
    std::string again;
    auto second = engine::SceneBundle::Open(bytes, "fuzz", &again);
    FUZZ_CHECK((bundle == nullptr) == (second == nullptr));
    FUZZ_CHECK(failed == again);
    if (!bundle) {
        FUZZ_CHECK(!failed.empty());
        return 0;
    }
    const auto& entries = bundle->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(entries[i].offset + entries[i].length <= size);
        for (std::size_t j = 0; j < i; ++j)
            FUZZ_CHECK(entries[i].length == 0 || entries[j].length == 0 ||
                       entries[i].offset + entries[i].length <= entries[j].offset ||
                       entries[j].offset + entries[j].length <= entries[i].offset);
    }
    for (const auto& o : bundle->objects()) FUZZ_CHECK(engine::SceneBundle::HasKind(o.kind));
    return 0;
}
