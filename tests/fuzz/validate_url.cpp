// BootParams::ValidateURL: any text gives "", a web address, or a file
// address inside the data folder whose path has no "..", no absolute start
// and no escape left that a reader decoding again would turn into another path.
#include <string>

#include "engine/platform/Application.h"
#include "shell/startup/StartupComponents.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::BootParams;

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string base = [] {
        engine::Application::InitPaths("/tmp/kelvo-fuzz-data");
        std::string b = BootParams::FULL_DATA_PATH();
        for (std::size_t at; (at = b.find("%20")) != std::string::npos;) b.replace(at, 3, " ");
        return b + "/";
    }();
    const std::string out = BootParams::ValidateURL(std::string(fuzz::Text(data, size)));
    if (out.empty() || out.rfind("http://", 0) == 0 || out.rfind("https://", 0) == 0) return 0;
    FUZZ_CHECK(out.rfind(base, 0) == 0);
    const std::string rest = out.substr(base.size());
    FUZZ_CHECK(!rest.empty() && rest[0] != '/' && rest[0] != '\\');
    FUZZ_CHECK(rest.find(':') == std::string::npos);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = rest.find_first_of("/\\", start);
        FUZZ_CHECK(rest.substr(start, end == std::string::npos ? std::string::npos : end - start) != "..");
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (std::size_t i = 0; i + 2 < rest.size(); ++i)
        FUZZ_CHECK(!(rest[i] == '%' && IsHex(rest[i + 1]) && IsHex(rest[i + 2])));
    return 0;
}
