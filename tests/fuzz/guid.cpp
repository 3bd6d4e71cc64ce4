// GUID texts: parsing reads only its text, and a GUID that parses gives the
// same GUID back from each of its text forms.
#include <string>

#include "engine/text/Guid.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's length, so a read past its end is caught.
    const std::string text(fuzz::Text(data, size));
    engine::Guid g;
    if (!engine::Guid::TryParse(text, g)) return 0;
    for (const char* form : {"D", "N", "B", "P"}) {
        engine::Guid back;
        FUZZ_CHECK(engine::Guid::TryParse(g.ToString(form), back));
        FUZZ_CHECK(back == g);
    }
    return 0;
}
