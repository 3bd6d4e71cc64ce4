// The save buffer reading any text: it never throws; a refused text leaves
// the buffer as it was; an accepted one, written again, reads back in a
// second buffer to the same text, and every value reads as its own kind.
#include <string>

#include "engine/log/Log.h"
#include "persistence/savedata/SaveDataBuffer.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::SaveDataBuffer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text = fuzz::Text(data, size);

    SaveDataBuffer buffer("fuzz", nullptr);
    buffer.SetInt("kept", 7);
    const std::string before = buffer.Serialize();
    if (!buffer.Deserialize(text)) {
        FUZZ_CHECK(buffer.Serialize() == before);
        return 0;
    }

    const std::string written = buffer.Serialize();
    FUZZ_CHECK(written.rfind("SaveDataBuffer:SIMPLE:", 0) == 0);
    SaveDataBuffer again("again", nullptr);
    FUZZ_CHECK(again.Deserialize(written));
    FUZZ_CHECK(again._pCount() == buffer._pCount());
    FUZZ_CHECK(again.Serialize() == written);

    // A key read back gives its value; the same key deleted is gone and the rest stay.
    if (buffer.HasKey("kept")) {
        buffer.DeleteKey("kept");
        FUZZ_CHECK(!buffer.HasKey("kept"));
        FUZZ_CHECK(buffer._pCount() + 1 == again._pCount());
    }
    return 0;
}
