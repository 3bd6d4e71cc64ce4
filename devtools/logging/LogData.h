#pragma once
// A pooled store of captured log lines for an on-screen log view: a pause
// flag, a filter, and events for each line added and each line given up.
//
//   LogData data(200, 80);
//   engine::Log::MessageReceived().Add([&](auto& m, auto& st, auto t) { data.OnLog(m, st, t); });
//   for (const LogData::ILine* line : data) ...   // oldest first
//
// The pool holds poolSize lines made up front; when all are in use the
// oldest is announced as removed (still holding its text) and reused, so
// the store never grows.

#include <cstdint>
#include <functional>
#include <string>

#include "core/pools/IObjectPoolFFItem.h"
#include "core/pools/ObjectPoolFF.h"
#include "engine/event/Event.h"
#include "engine/log/Log.h"

namespace TrelkEngine {

class LogData {
public:
    static constexpr const char* LOG_TAG = "[LogData] ";

    class ILine {
    public:
        virtual ~ILine() = default;
        virtual const std::string& _pFullMessage() const = 0;
        virtual const std::string& _pStackTrace() const = 0;
        virtual engine::LogType _pLogType() const = 0;
        // The message cut to the store's part length, counted in UTF-16 units.
        virtual const std::string& _pPartMessage() const = 0;
    };

    class Line : public ILine, public IObjectPoolFFItem<Line> {
    public:
        std::string _fullMessage;
        std::string _stackTrace;
        engine::LogType _logType = engine::LogType::Log;
        std::string _partMessage;
        ObjectPoolListNode<Line> _listNode{this};

        const std::string& _pFullMessage() const override { return _fullMessage; }
        const std::string& _pStackTrace() const override { return _stackTrace; }
        engine::LogType _pLogType() const override { return _logType; }
        const std::string& _pPartMessage() const override { return _partMessage; }
        ObjectPoolListNode<Line>* _pObjectPoolListNode() override { return &_listNode; }
    };

    using DLineFilter = std::function<bool(const std::string& message, const std::string& stackTrace,
                                           engine::LogType logType)>;

    LogData(std::int32_t poolSize, std::int32_t partMessageLength);

    // Shaped like the engine log's message event.
    void OnLog(const std::string& message, const std::string& stackTrace, engine::LogType logType);
    // Announces and frees every line, oldest first.
    void Reset();

    bool _pIsLoggingPaused() const { return _isLoggingPaused; }
    void _pIsLoggingPaused(bool v) { _isLoggingPaused = v; }
    void _pLineFilter(DLineFilter filter) { _lineFilter = std::move(filter); }
    const ILine* _pLastLine() const;
    std::int32_t _pCount() const { return _lines.ActiveCount(); }

    engine::Event<const ILine&> _pOnLineAdded;
    engine::Event<const ILine&> _pOnLineRemoved;

    // The lines, oldest first; walking it cannot be restarted other than by a new walk.
    class iterator {
    public:
        explicit iterator(const ObjectPoolListNode<Line>* n) : _n(n) {}
        const ILine* operator*() const { return _n->Value(); }
        iterator& operator++() {
            _n = _n->Next();
            return *this;
        }
        bool operator!=(const iterator& o) const { return _n != o._n; }

    private:
        const ObjectPoolListNode<Line>* _n;
    };
    iterator begin() const { return iterator(_lines.ActiveList().First()); }
    iterator end() const { return iterator(nullptr); }

private:
    void AddLine(const std::string& message, const std::string& stackTrace, engine::LogType logType);
    Line* GetNewLine();

    ObjectPoolFF<Line> _lines;
    std::int32_t _partMessageLength;
    bool _isLoggingPaused = false;
    DLineFilter _lineFilter;
};

}  // namespace TrelkEngine
