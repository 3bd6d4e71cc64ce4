#pragma once
// A hierarchical per-frame timer: code opens named sections (with optional
// split parts), attaches integer and float values to the innermost one, and
// the tree is dumped as indented lines "label:1.23ms" (then its values, then
// its children one level deeper).
//
//   DebugProfiler p(64);
//   p.Reset();                         // opens "root"
//   p.BeginSection("Update", "A");     // a section with a first split part
//   p.SplitSection("B");
//   p.EndSection(false);
//   p.FinalizeFrame();                 // ends root; warns when a section is left open
//   std::string_view text = p.Dump();
//
// Sections come from a pool made up front and never grown; a begin that
// finds the pool empty is ignored, and so is everything inside it up to its
// matching end (nested begins, splits, values, the end itself), so the tree
// stays balanced. Opening a label twice under one parent in a frame reuses
// the section (its accumulated time sums both runs). Times are real time,
// read when each section begins and ends. A steady frame allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"

namespace TrelkEngine {

class DebugProfiler {
public:
    static constexpr const char* LOG_TAG = "[DebugProfiler] ";

    // Values attached to a section, in the order their keys were first used.
    template <typename V>
    class DataList {
    public:
        struct Entry {
            std::string key;
            V value{};
        };
        // The entry for key, made (with a default value) when missing.
        V& operator[](std::string_view key);
        const V* Find(std::string_view key) const;
        void Clear() { _count = 0; }
        std::size_t size() const { return _count; }
        const Entry& at(std::size_t i) const { return _entries[i]; }

    private:
        std::vector<Entry> _entries;  // slots past _count are kept for reuse
        std::size_t _count = 0;
    };

    class Section {
    public:
        std::string _label;
        bool _isSplit = false;
        double _startTime = 0.0;  // real seconds since start-up at the last begin
        float _duration = 0.0f;   // seconds of the last run
        DataList<std::int32_t> _intData;
        DataList<float> _floatData;
        float _durationAcc = 0.0f;  // seconds over all runs since the section was made
        std::int32_t _numIters = 0;
        Section* _parent = nullptr;
        Section* _firstChild = nullptr;
        Section* _nextSibling = nullptr;

        void Init(std::string_view label, bool isSplit, Section* parent);
        void OnBegin();
        void OnEnd();
        void SetInt(std::string_view data, std::int32_t value) { _intData[data] = value; }
        void Increment(std::string_view data) { _intData[data] += 1; }
        // Appends a child at the end of the child list.
        void AddChild(Section* newChild);
        void _nextChild(Section* newChild) { AddChild(newChild); }
        std::string _fullLabel() const;
    };

    explicit DebugProfiler(std::int32_t maxSections);
    DebugProfiler(const DebugProfiler&) = delete;
    DebugProfiler& operator=(const DebugProfiler&) = delete;

    // Frees every section and opens "root".
    void Reset();
    // Opens label under the current section, and a first split part when firstSplitLabel is set.
    void BeginSection(std::string_view label, std::optional<std::string_view> firstSplitLabel = std::nullopt);
    // Ends the current split part and opens splitLabel beside it; nothing unless a split part is current.
    void SplitSection(std::string_view splitLabel);
    // Ends the current section (its open split part first); with isDumpToConsole its subtree is logged.
    void EndSection(bool isDumpToConsole = false);
    void SetInt(std::string_view data, std::int32_t value);
    void Increment(std::string_view data);
    void SetFloat(std::string_view data, float value);
    // Ends root when it is current; warns "[DebugProfiler] Finalize error" when another section is open.
    void FinalizeFrame();
    // The whole tree as text; empty without a root. Valid until the next call.
    const std::string& Dump();
    void RenderGui(const engine::Rect& rect, const engine::GUIStyle* style);

    bool IsShowAccumulated() const { return _isShowAccumulated; }
    void IsShowAccumulated(bool v) { _isShowAccumulated = v; }
    const Section* _pRootSection() const { return _rootSection; }
    const Section* _pCurrSection() const { return _currSection; }
    std::int32_t _pIgnoredBegins() const { return _ignoredBegins; }

    static const engine::GUIStyle& _defaultGuiStyle();

private:
    Section* _FindSection(std::string_view label) const;
    Section* _NewSection(std::string_view label, bool isSplit);
    void _BeginSection(std::string_view label, bool isSplit);
    void _EndSection(bool isDumpToConsole);
    template <typename Sink>
    void _DumpSection(const Section& section, int depth, Sink&& fnDumpText);
    void _DumpTextToOutputString(std::string_view text);

    bool _isShowAccumulated = true;
    Section* _rootSection = nullptr;
    Section* _currSection = nullptr;
    ObjectPool<Section> _sectionPool;
    std::string _outputString;
    std::string _line;  // one dump line, reused
    // Open begins refused for want of a section (with those nested in them); as
    // many ends are swallowed, so a refused begin's end cannot close the section around it.
    std::int32_t _ignoredBegins = 0;
};

}  // namespace TrelkEngine
