// Runs once before the first input: the engine log stays quiet, so the
// fuzzer's own output (and a crash's input) is what a run prints.
#include <cstddef>

#include "engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}
