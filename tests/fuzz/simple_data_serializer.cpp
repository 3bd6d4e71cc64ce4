// SimpleDataSerializer's texts: any text reads without a crash, and the
// pairs and records read from it, written again and read back, are the same.
#include <optional>
#include <string>
#include <vector>

#include "core/serialization/SimpleDataSerializer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using TrelkEngine::SimpleDataSerializer;

struct Pair {
    std::string key;
    std::optional<std::string> value;
    bool operator==(const Pair&) const = default;
};
using Record = std::vector<Pair>;

std::vector<Record> ReadRecords(const SimpleDataSerializer& s, std::string_view text) {
    std::vector<Record> records;
    s.DeserializeRecords(
        text, [&](int count) { records.assign(static_cast<std::size_t>(count), {}); },
        [&](int, int) {},
        [&](int r, int, std::string_view key, std::optional<std::string_view> value) {
            FUZZ_CHECK(r >= 0 && static_cast<std::size_t>(r) < records.size());
            records[static_cast<std::size_t>(r)].push_back(
                Pair{std::string(key), value ? std::optional<std::string>(std::string(*value)) : std::nullopt});
        });
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // The save-data form: records of pairs with a null token.
    SimpleDataSerializer s(std::optional<std::string>("null"));
    const std::vector<Record> records = ReadRecords(s, text);

    const std::string written = s.SerializeRecords(
        static_cast<int>(records.size()),
        [&](int r) { return static_cast<int>(records[static_cast<std::size_t>(r)].size()); },
        [&](int r, int p) -> std::optional<std::string> {
            return records[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)].key;
        },
        [&](int r, int p) { return records[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)].value; });
    const std::vector<Record> again = ReadRecords(s, written);
    // Records without pairs keep their place and malformed pieces are dropped;
    // only a text that is one record without pairs writes as "", which is no record.
    if (records.size() == 1 && records[0].empty()) FUZZ_CHECK(again.empty());
    else FUZZ_CHECK(again == records);

    // One record with the default separators and no null token.
    SimpleDataSerializer plain;
    int count = -1;
    plain.DeserializePairs(text, [&](int n) { count = n; }, [&](int i, std::string_view, std::optional<std::string_view>) {
        FUZZ_CHECK(i >= 0 && i < count);
    });
    return 0;
}
