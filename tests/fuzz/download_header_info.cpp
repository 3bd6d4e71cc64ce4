// A download's header file read back from any text: what it reads, written
// again, reads the same (names and values survive their escaping).
#include "shell/download/DownloadRequest.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using TrelkEngine::DownloadRequest;
    const DownloadRequest::Headers headers = DownloadRequest::ParseHeaderInfoText(fuzz::Text(data, size));
    FUZZ_CHECK(headers.size() <= 256);
    const std::string text = DownloadRequest::BuildHeaderInfoText(headers);
    FUZZ_CHECK(DownloadRequest::ParseHeaderInfoText(text) == headers);
    return 0;
}
