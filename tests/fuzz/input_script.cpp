// Scripted-input files: any text parses or is refused with one error that
// names its line and echoes no control character; a parsed script is sorted
// by frame, counted from 1, with finite positions.
#include <cmath>
#include <string>

#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::InputScriptParse p = engine::ParseInputScript(fuzz::Text(data, size));
    if (!p.ok) {
        FUZZ_CHECK(p.events.empty());
        FUZZ_CHECK(p.errorLine >= 1);
        FUZZ_CHECK(p.error.rfind("line " + std::to_string(p.errorLine) + ": ", 0) == 0);
        for (const char c : p.error) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        return 0;
    }
    FUZZ_CHECK(p.errorLine == 0);
    for (std::size_t i = 0; i < p.events.size(); ++i) {
        const engine::ScriptedEvent& e = p.events[i];
        FUZZ_CHECK(e.frame >= 1);
        FUZZ_CHECK(e.line >= 1);
        FUZZ_CHECK(std::isfinite(e.position.x) && std::isfinite(e.position.y));
        if (i > 0) {
            const engine::ScriptedEvent& prev = p.events[i - 1];
            FUZZ_CHECK(prev.frame < e.frame || (prev.frame == e.frame && prev.line < e.line));
        }
    }
    return 0;
}
