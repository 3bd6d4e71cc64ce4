/*
 * Feeds section and value calls to the owned DebugProfiler, but only while that profiler exists
 * and its object is active. Awake creates the profiler, OnEnable opens a root, and each OnGUI
 * closes the tree, draws it and opens the next one, so the timing calls between two GUI passes
 * form one tree. Dump also works while disabled, since it checks only that the profiler exists.
 */
#include "devtools/profiling/DebugProfilerBase.h"

#include "engine/platform/Screen.h"

namespace TrelkEngine {

bool DebugProfilerBase::_pIsEnabled() const { return gameObject()->activeSelf(); }
void DebugProfilerBase::_pIsEnabled(bool enabled) { gameObject()->SetActive(enabled); }

void DebugProfilerBase::Awake() { _profiler = std::make_unique<DebugProfiler>(_maxSections); }

// Every activation, not only the first: switching the profiler on starts a fresh root
// instead of one that spans the time it was off.
void DebugProfilerBase::OnEnable() {
    if (_profiler) _profiler->Reset();
}

// FinalizeFrame comes before drawing so that a balanced tree shows its finished root time, and
// Reset comes last because it frees the sections just drawn. The rectangle is recomputed per pass
// to follow screen size changes.
void DebugProfilerBase::OnGUI() {
    if (!_profiler) return;
    _profiler->FinalizeFrame();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    _outputRectScreen = engine::Rect::MinMaxRect(_outputRectNorm.xMin() * w, _outputRectNorm.yMin() * h,
                                                 _outputRectNorm.xMax() * w, _outputRectNorm.yMax() * h);
    _profiler->RenderGui(_outputRectScreen, nullptr);
    _profiler->Reset();
}

void DebugProfilerBase::BeginSection(std::string_view label, std::optional<std::string_view> firstSplitLabel) {
    if (_profiler && _pIsEnabled()) _profiler->BeginSection(label, firstSplitLabel);
}

void DebugProfilerBase::EndSection(bool isDumpToConsole) {
    if (_profiler && _pIsEnabled()) _profiler->EndSection(isDumpToConsole);
}

void DebugProfilerBase::SplitSection(std::string_view splitLabel) {
    if (_profiler && _pIsEnabled()) _profiler->SplitSection(splitLabel);
}

void DebugProfilerBase::SetInt(std::string_view data, std::int32_t value) {
    if (_profiler && _pIsEnabled()) _profiler->SetInt(data, value);
}

void DebugProfilerBase::Increment(std::string_view data) {
    if (_profiler && _pIsEnabled()) _profiler->Increment(data);
}

std::string DebugProfilerBase::Dump() { return _profiler ? _profiler->Dump() : std::string(); }

}  // namespace TrelkEngine
