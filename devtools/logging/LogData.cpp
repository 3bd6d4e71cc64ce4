#include "devtools/logging/LogData.h"

namespace TrelkEngine {

namespace {
// Bytes of the UTF-8 text that make up its first `units` UTF-16 units (never
// splitting a character), so the part is cut in place without a copy.
std::size_t Utf8BytesOfUnits(const std::string& s, std::size_t units) {
    std::size_t i = 0, n = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        const std::size_t width = len == 4 ? 2 : 1;
        if (n + width > units) break;
        n += width;
        i += 1;
        // Continuation bytes belong to the character started here.
        for (std::size_t k = 1; k < len && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k) ++i;
    }
    return i;
}
}  // namespace

LogData::LogData(std::int32_t poolSize, std::int32_t partMessageLength)
    : _lines(poolSize, [] { return new Line(); }, [](Line* l) { delete l; }),
      _partMessageLength(partMessageLength) {}

const LogData::ILine* LogData::_pLastLine() const {
    const ObjectPoolListNode<Line>* last = _lines.ActiveList().Last();
    return last ? last->Value() : nullptr;
}

void LogData::OnLog(const std::string& message, const std::string& stackTrace, engine::LogType logType) {
    if (_isLoggingPaused) return;
    if (_lineFilter && !_lineFilter(message, stackTrace, logType)) return;
    AddLine(message, stackTrace, logType);
}

LogData::Line* LogData::GetNewLine() {
    if (Line* line = _lines.Allocate()) return line;
    _lines.FreeOldest(1);
    Line* line = _lines.Allocate();
    if (line) _pOnLineRemoved(*line);  // still holding its old content
    return line;
}

void LogData::AddLine(const std::string& message, const std::string& stackTrace, engine::LogType logType) {
    Line* line = GetNewLine();
    if (!line) return;
    line->_fullMessage.assign(message);
    line->_stackTrace.assign(stackTrace);
    line->_logType = logType;
    const std::size_t limit = _partMessageLength > 0 ? static_cast<std::size_t>(_partMessageLength) : 0;
    line->_partMessage.assign(message, 0, Utf8BytesOfUnits(message, limit));
    _pOnLineAdded(*line);
}

void LogData::Reset() {
    if (_pOnLineRemoved.Count() > 0)
        for (Line* line : _lines.ActiveObjects()) _pOnLineRemoved(*line);
    _lines.FreeAll();
}

}  // namespace TrelkEngine
