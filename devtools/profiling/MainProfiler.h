#pragma once
// The app-wide profiler the developer menu's "PROFILER" toggle switches. The
// first reader of _pInstance creates it, disabled, on an object named
// "TrelkEngine.MainProfiler" kept across scene loads.

#include "devtools/profiling/DebugProfilerBase.h"

namespace TrelkEngine {

class MainProfiler : public DebugProfilerBase {
public:
    static constexpr const char* LOG_TAG = "[MainProfiler] ";
    static MainProfiler* _pInstance();
};

}  // namespace TrelkEngine
