/*
 * Times nested, labelled sections with the engine's realtime clock and turns the resulting tree
 * into indented text for the log, a string or a GUI box. BeginSection goes down a level, reusing
 * the current section's child of that label or taking a new section from a pool, and EndSection
 * records the time and returns to the parent. Reset empties the tree and opens the root, which
 * FinalizeFrame closes. When the pool has no section left, _ignoredBegins counts the refused
 * begins so that their ends are swallowed in turn and the nesting stays matched.
 */
#include "devtools/profiling/DebugProfiler.h"

#include <cmath>
#include <cstdio>

#include "engine/gui/GUI.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

namespace {
constexpr const char* kRootLabel = "root";
// Font size of the default style: 20 at a 1000-pixel-high screen, in proportion.
constexpr float kFontSizePer1000Pixels = 20.0f;
constexpr float kBoxAlpha = 0.5f;

// Appends value with exactly two decimals in the current culture, without allocating.
void AppendFixed2(std::string& out, double value) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.2f", value);
    if (n <= 0) return;
    const std::string& sep = engine::Culture::Current().decimalSeparator;
    for (int i = 0; i < n && i < static_cast<int>(sizeof buf); ++i) {
        // With "," as separator, 3.14159 is formatted as "3.14" and appended as "3,14".
        if (buf[i] == '.') out += sep;
        else out += buf[i];
    }
}
}  // namespace

// ---- DataList ----

template <typename V>
V& DebugProfiler::DataList<V>::operator[](std::string_view key) {
    for (std::size_t i = 0; i < _count; ++i)
        if (_entries[i].key == key) return _entries[i].value;
    // Grows the storage only when no earlier slot is free; otherwise the slot after the last used
    // one is taken over, and its old key and value are overwritten below.
    if (_count == _entries.size()) _entries.emplace_back();
    Entry& e = _entries[_count++];
    e.key.assign(key);  // reuses the slot's capacity
    e.value = V{};
    return e.value;
}

// Unlike operator[], a missing key adds nothing and gives null.
template <typename V>
const V* DebugProfiler::DataList<V>::Find(std::string_view key) const {
    for (std::size_t i = 0; i < _count; ++i)
        if (_entries[i].key == key) return &_entries[i].value;
    return nullptr;
}

// The member templates are defined in this source file, so other files can link only against the
// value types instantiated here; a new type needs a line of its own.
template class DebugProfiler::DataList<std::int32_t>;
template class DebugProfiler::DataList<float>;

// ---- Section ----

void DebugProfiler::Section::Init(std::string_view label, bool isSplit, Section* parent) {
    // A pooled section may have served before Reset, so its times, data and links are all cleared
    // here. The links go before AddChild, which sets the parent again.
    _label.assign(label);
    _isSplit = isSplit;
    _startTime = 0.0;
    _duration = 0.0f;
    _durationAcc = 0.0f;
    _numIters = 0;
    _intData.Clear();
    _floatData.Clear();
    _parent = nullptr;
    _firstChild = nullptr;
    _nextSibling = nullptr;
    if (parent) parent->AddChild(this);
}

// Drops the time and data of the previous opening but keeps _durationAcc and _numIters. A section
// opened three times for 2 ms each ends with a duration of 2 ms and an accumulated 6 ms.
void DebugProfiler::Section::OnBegin() {
    _startTime = engine::Time::realtimeNow();
    _duration = 0.0f;
    _intData.Clear();
    _floatData.Clear();
}

void DebugProfiler::Section::OnEnd() {
    // The difference is taken before narrowing to float, so a large clock value does not cost a
    // short duration its digits.
    _duration = static_cast<float>(engine::Time::realtimeNow() - _startTime);
    _durationAcc += _duration;
    _numIters += 1;
}

// Appends at the end of the sibling chain, so a dump lists children in the order they were first
// begun.
void DebugProfiler::Section::AddChild(Section* newChild) {
    if (!newChild) return;
    newChild->_parent = this;
    newChild->_nextSibling = nullptr;
    if (!_firstChild) {
        _firstChild = newChild;
        return;
    }
    Section* last = _firstChild;
    while (last->_nextSibling) last = last->_nextSibling;
    last->_nextSibling = newChild;
}

// Climbs to the root and joins the labels on the way back, as in "root/Update/Input".
std::string DebugProfiler::Section::_fullLabel() const {
    return _parent ? _parent->_fullLabel() + "/" + _label : _label;
}

// ---- DebugProfiler ----

const engine::GUIStyle& DebugProfiler::_defaultGuiStyle() {
    // Built once, on first use, so the font size comes from the screen height at that moment: 1080
    // pixels give 21.6, cut to 21.
    static const engine::GUIStyle style = [] {
        engine::GUIStyle s("DebugProfiler");
        s.normal.textColor = engine::Color::white();
        // The empty deleter keeps the shared pointer from deleting a texture that this style does
        // not own.
        s.normal.background = std::shared_ptr<engine::Texture2D>(engine::Texture2D::whiteTexture(),
                                                                 [](engine::Texture2D*) {});
        s.richText = false;
        s.fontSize = static_cast<int>(static_cast<float>(engine::Screen::height()) * kFontSizePer1000Pixels / 1000.0f);
        return s;
    }();
    return style;
}

// The limit covers the root and the splits too, since they come from the same pool.
DebugProfiler::DebugProfiler(std::int32_t maxSections)
    : _sectionPool(maxSections, [] { return new Section(); }, [](Section* s) { delete s; }) {}

// The old pointers and the refusal count must be cleared before BeginSection: a leftover current
// section would become the root's parent, a leftover root would keep the new one from being
// recorded, and a leftover count would refuse it.
void DebugProfiler::Reset() {
    _sectionPool.FreeAll();
    _rootSection = nullptr;
    _currSection = nullptr;
    _ignoredBegins = 0;
    BeginSection(kRootLabel);
}

// Looks at direct children of the current section alone, so the same label under two parents gives
// two sections.
DebugProfiler::Section* DebugProfiler::_FindSection(std::string_view label) const {
    if (!_currSection) return nullptr;
    for (Section* c = _currSection->_firstChild; c; c = c->_nextSibling)
        if (c->_label == label) return c;
    return nullptr;
}

DebugProfiler::Section* DebugProfiler::_NewSection(std::string_view label, bool isSplit) {
    Section* s = _sectionPool.Allocate();
    if (!s) return nullptr;
    s->Init(label, isSplit, _currSection);
    if (!_rootSection) _rootSection = s;
    return s;
}

// Reaches the pool only for a label not yet seen at this place, so known sections still open when
// the pool is used up. A refusal leaves _currSection as it was.
void DebugProfiler::_BeginSection(std::string_view label, bool isSplit) {
    Section* s = _FindSection(label);
    if (!s) s = _NewSection(label, isSplit);
    if (!s) {
        ++_ignoredBegins;
        return;
    }
    s->OnBegin();
    _currSection = s;
}

// With the pool used up, beginning A and then B inside it raises the count to 1 and 2; two ends
// bring it back to 0, and the section open before A is current again.
void DebugProfiler::BeginSection(std::string_view label, std::optional<std::string_view> firstSplitLabel) {
    if (_ignoredBegins > 0) {
        ++_ignoredBegins;  // inside a refused section: refused with it
        return;
    }
    _BeginSection(label, false);
    if (_ignoredBegins > 0) return;
    // A refused first split leaves the section current, which its end then closes.
    if (firstSplitLabel && !firstSplitLabel->empty()) {
        _BeginSection(*firstSplitLabel, true);
        // No EndSection call answers a split on its own, so the refusal must not stay counted: the
        // next end would merely lower the count and leave the section open.
        if (_ignoredBegins > 0) _ignoredBegins = 0;
    }
}

// Closes the running split and opens the next under the same parent: after BeginSection("Update",
// "Input"), SplitSection("Physics") makes Physics a sibling of Input. It does nothing unless a
// split is current.
void DebugProfiler::SplitSection(std::string_view splitLabel) {
    if (_ignoredBegins > 0 || !_currSection || !_currSection->_isSplit) return;
    _EndSection(false);
    _BeginSection(splitLabel, true);
    if (_ignoredBegins > 0) _ignoredBegins = 0;
}

// Expects a current section; the callers check for it. The dump follows OnEnd so that it shows the
// finished duration.
void DebugProfiler::_EndSection(bool isDumpToConsole) {
    Section* s = _currSection;
    s->OnEnd();
    if (isDumpToConsole)
        _DumpSection(*s, 0, [](std::string_view line) { engine::Log::Info(line); });
    _currSection = s->_parent;
}

void DebugProfiler::EndSection(bool isDumpToConsole) {
    if (_ignoredBegins > 0) {
        --_ignoredBegins;
        return;
    }
    if (!_currSection) return;
    // One call closes both the last split and the section around it. Just the outer one is dumped,
    // which covers its splits as children.
    if (_currSection->_isSplit) _EndSection(false);
    if (_currSection) _EndSection(isDumpToConsole);
}

void DebugProfiler::SetInt(std::string_view data, std::int32_t value) {
    // Inside a refused section the value is dropped; otherwise it would land in the enclosing
    // section.
    if (_ignoredBegins == 0 && _currSection) _currSection->SetInt(data, value);
}

void DebugProfiler::Increment(std::string_view data) {
    if (_ignoredBegins == 0 && _currSection) _currSection->Increment(data);
}

void DebugProfiler::SetFloat(std::string_view data, float value) {
    if (_ignoredBegins == 0 && _currSection) _currSection->_floatData[data] = value;
}

// Expects the root to be current with no refused begin pending. Otherwise it logs the warning and
// leaves the open sections as they are; with no section current, as in a second call in a row, it
// does nothing.
void DebugProfiler::FinalizeFrame() {
    if (!_currSection) return;
    if (_currSection == _rootSection && _ignoredBegins == 0) {
        _EndSection(false);
        return;
    }
    engine::Log::Warning(std::string(LOG_TAG) + "Finalize error");
}

// Writes the section, its data and then its children, depth first. The lines share the _line
// buffer, so a sink must use or copy the text before it returns.
template <typename Sink>
void DebugProfiler::_DumpSection(const Section& section, int depth, Sink&& fnDumpText) {
    const double time = _isShowAccumulated ? section._durationAcc : section._duration;
    // Two spaces per level, and data lines one step further in: at depth 2 the label has 4 spaces
    // and its data 6.
    _line.assign(static_cast<std::size_t>(2 * depth), ' ');
    _line += section._label;
    _line += ':';
    // Times are held in seconds, so 0.0166 appears as "16.60ms".
    AppendFixed2(_line, time * 1000.0);
    _line += "ms";
    fnDumpText(std::string_view(_line));
    char num[32];
    for (std::size_t i = 0; i < section._intData.size(); ++i) {
        const auto& e = section._intData.at(i);
        _line.assign(static_cast<std::size_t>(2 * depth + 2), ' ');
        _line += e.key;
        _line += ':';
        const int n = std::snprintf(num, sizeof num, "%d", e.value);
        _line.append(num, static_cast<std::size_t>(n > 0 ? n : 0));
        fnDumpText(std::string_view(_line));
    }
    for (std::size_t i = 0; i < section._floatData.size(); ++i) {
        const auto& e = section._floatData.at(i);
        _line.assign(static_cast<std::size_t>(2 * depth + 2), ' ');
        _line += e.key;
        _line += ':';
        _line += engine::FloatToString(e.value);
        fnDumpText(std::string_view(_line));
    }
    for (const Section* c = section._firstChild; c; c = c->_nextSibling) _DumpSection(*c, depth + 1, fnDumpText);
}

void DebugProfiler::_DumpTextToOutputString(std::string_view text) {
    _outputString += text;
    _outputString += '\n';
}

// Returns a reference to a member that the next Dump overwrites. Without accumulation, a section
// still open shows 0.00ms, because OnBegin cleared its duration. With no root, the text is empty.
const std::string& DebugProfiler::Dump() {
    _outputString.clear();
    if (_rootSection)
        _DumpSection(*_rootSection, 0, [this](std::string_view line) { _DumpTextToOutputString(line); });
    return _outputString;
}

void DebugProfiler::RenderGui(const engine::Rect& rect, const engine::GUIStyle* style) {
    const std::string& text = Dump();
    // The background colour is shared GUI state, so it is saved here and put back after the box
    // for whatever is drawn next.
    const engine::Color previous = engine::GUI::backgroundColor();
    engine::GUI::backgroundColor({0.0f, 0.0f, 0.0f, kBoxAlpha});
    engine::GUI::Box(rect, text, style ? *style : _defaultGuiStyle());
    engine::GUI::backgroundColor(previous);
}

}  // namespace TrelkEngine
