/*
 * Stores log entries in a ring by writing at positions that may run past the end and are masked
 * down to an index on each access. LogInternal converts the text, drops old entries through
 * EnsureSpace, writes the new entry and its end marker, and lets FixPointers bring both positions
 * back into range. Reading starts at _firstEntryPos and hops from entry to entry by the stored
 * lengths until it meets the marker. Writer and readers must therefore agree exactly on the entry
 * layout.
 */
#include "devtools/logging/LogBuffer.h"

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"

namespace TrelkEngine {

// The mask works because the length is a power of two. TEST gives 1 << 5 = 32 units and mask 31,
// so position 33 lands on index 1.
LogBuffer::LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp)
    : _buffer(static_cast<std::size_t>(GetBufferSizeInChars(bufferSize)), LOG_TYPE_NULL),
      _idxModMask(GetBufferSizeInChars(bufferSize) - 1),
      _isShowTimeStamp(isShowTimeStamp) {
    Clear();
}

void LogBuffer::Log(std::string_view message, const engine::Object*) { LogInternal(LOG_TYPE_MESSAGE, message); }
void LogBuffer::LogWarning(std::string_view message, const engine::Object*) { LogInternal(LOG_TYPE_WARNING, message); }
void LogBuffer::LogError(std::string_view message, const engine::Object*) { LogInternal(LOG_TYPE_ERROR, message); }

void LogBuffer::Clear() {
    _firstEntryPos = 0;
    _nextEntryPos = 0;
    // The marker alone makes the buffer read as empty; the older units stay in place but are not
    // reached.
    _buffer[0] = LOG_TYPE_NULL;
    _dropCount = 0;
}

std::int32_t LogBuffer::GetTotalLength(std::int32_t messageLength, std::int32_t timeStampLength) const {
    if (!_isShowTimeStamp) return messageLength;
    // One unit for "@" and two for ": ". A 10-unit message with the stamp "12.5" gives 10 + 1 + 4
    // + 2 = 17. WriteEntry must write exactly this many units, or the next entry will be looked
    // for in the wrong place.
    return messageLength + 1 + timeStampLength + 2;
}

void LogBuffer::LogInternal(char16_t logType, std::string_view message) {
    _units.clear();
    engine::AppendUtf16(message, _units);
    // A short text: no allocation for the stamp.
    const std::string stamp =
        _isShowTimeStamp ? engine::FloatToString(static_cast<float>(engine::Time::realtimeNow())) : std::string();
    const std::int64_t total = GetTotalLength(static_cast<std::int32_t>(_units.size()), static_cast<std::int32_t>(stamp.size()));
    const std::int64_t needed = total + 4;  // type, two length units, end marker
    // Checked before EnsureSpace, so a refused message costs no stored entries. It also guarantees
    // that the dropping loop there can end.
    if (needed > static_cast<std::int64_t>(_buffer.size())) {
        engine::Log::Error(std::string(LOG_TAG) + "message too long");
        return;
    }
    EnsureSpace(_nextEntryPos, static_cast<std::int32_t>(needed));
    _nextEntryPos = WriteEntry(_nextEntryPos, logType, _units, stamp, static_cast<std::int32_t>(total));
    // The marker's position is also where the next entry starts, so that entry overwrites it.
    WriteChar(_nextEntryPos, LOG_TYPE_NULL);
    FixPointers();
}

void LogBuffer::EnsureSpace(std::int32_t pos, std::int32_t len) {
    const std::int32_t length = _pLength();
    // Compares the units in use after the write with the capacity. With 32 units, two 7-unit
    // entries from position 0 and len 20, 14 + 20 - 0 = 34 is too many; dropping one moves the
    // start to 7, and 27 fits. This must happen before writing, because skipping an entry reads
    // its stored length.
    while (pos + len - _firstEntryPos > length) {
        _firstEntryPos = ReadEntry(_firstEntryPos);
        ++_dropCount;
    }
}

std::int32_t LogBuffer::WriteEntry(std::int32_t pos, char16_t logType, std::u16string_view message,
                                   std::string_view timeStamp, std::int32_t totalMessageLength) {
    pos = WriteChar(pos, logType);
    pos = WriteInt(pos, totalMessageLength);
    if (_isShowTimeStamp) {
        pos = WriteChar(pos, u'@');
        for (char c : timeStamp) pos = WriteChar(pos, static_cast<char16_t>(static_cast<unsigned char>(c)));
        pos = WriteChar(pos, u':');
        pos = WriteChar(pos, u' ');
    }
    return WriteString(pos, message);
}

std::int32_t LogBuffer::ReadEntry(std::int32_t pos, char16_t& logType, std::u16string& fullMessage) const {
    pos = ReadChar(pos, logType);
    // For a unit that starts no entry, fullMessage keeps its earlier content, so the caller must
    // check logType first.
    if (logType != LOG_TYPE_MESSAGE && logType != LOG_TYPE_WARNING && logType != LOG_TYPE_ERROR) return pos;
    std::int32_t length = 0;
    pos = ReadInt(pos, length);
    return ReadString(pos, length, fullMessage);
}

std::int32_t LogBuffer::ReadEntry(std::int32_t pos) const {
    char16_t type = 0;
    pos = ReadChar(pos, type);
    if (type != LOG_TYPE_MESSAGE && type != LOG_TYPE_WARNING && type != LOG_TYPE_ERROR) return pos;
    std::int32_t length = 0;
    pos = ReadInt(pos, length);
    return pos + length;
}

std::int32_t LogBuffer::WriteChar(std::int32_t pos, char16_t c) {
    _buffer[static_cast<std::size_t>(pos & _idxModMask)] = c;
    return pos + 1;
}

std::int32_t LogBuffer::WriteInt(std::int32_t pos, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    // 70000 is 0x00011170 and is stored as 0x0001, then 0x1170. ReadInt joins the halves in the
    // same order.
    pos = WriteChar(pos, static_cast<char16_t>(u >> 16));
    return WriteChar(pos, static_cast<char16_t>(u & 0xFFFFu));
}

std::int32_t LogBuffer::WriteString(std::int32_t pos, std::u16string_view s) {
    for (char16_t c : s) pos = WriteChar(pos, c);
    return pos;
}

std::int32_t LogBuffer::ReadChar(std::int32_t pos, char16_t& c) const {
    // Masking each unit separately lets an entry run over the end of the array and continue at
    // index 0.
    c = _buffer[static_cast<std::size_t>(pos & _idxModMask)];
    return pos + 1;
}

std::int32_t LogBuffer::ReadInt(std::int32_t pos, std::int32_t& value) const {
    char16_t hi = 0, lo = 0;
    pos = ReadChar(pos, hi);
    pos = ReadChar(pos, lo);
    value = static_cast<std::int32_t>((static_cast<std::uint32_t>(hi) << 16) | lo);
    return pos;
}

std::int32_t LogBuffer::ReadString(std::int32_t pos, std::int32_t length, std::u16string& s) const {
    s.clear();
    for (std::int32_t i = 0; i < length; ++i) {
        char16_t c = 0;
        pos = ReadChar(pos, c);
        s += c;
    }
    return pos;
}

void LogBuffer::FixPointers() {
    _firstEntryPos &= _idxModMask;
    _nextEntryPos &= _idxModMask;
    // Keeps the next position at or above the first, which the subtraction in EnsureSpace relies
    // on. With 32 units, first 7 and next 33 mask to 7 and 1, and next becomes 33 again. Room is
    // reserved for the marker, so the two never lie a full length apart, and equal positions mean
    // an empty buffer.
    if (_nextEntryPos < _firstEntryPos) _nextEntryPos += _pLength();
}

void LogBuffer::ForEachEntry(const DOnEntry& onMessage, const DOnEntry& onWarning, const DOnEntry& onError) {
    std::int32_t pos = _firstEntryPos;
    // At most one pass round the ring, whatever the contents.
    for (std::int32_t guard = 0; guard < _pLength(); ++guard) {
        char16_t type = 0;
        pos = ReadEntry(pos, type, _entryUnits);
        const DOnEntry* sink = type == LOG_TYPE_MESSAGE   ? &onMessage
                               : type == LOG_TYPE_WARNING ? &onWarning
                               : type == LOG_TYPE_ERROR   ? &onError
                                                          : nullptr;
        // A null sink means the end marker was reached and stops the walk. An empty callback only
        // skips its entry, since pos has already moved past it.
        if (!sink) return;
        if (!*sink) continue;
        // The callback gets a view of this scratch string, which the next entry overwrites, so it
        // must copy any text it keeps.
        _entryText.clear();
        engine::AppendUtf8(_entryUnits, _entryText);
        (*sink)(_entryText);
    }
}

const std::string& LogBuffer::ToString() {
    _sb.clear();
    ForEachEntry([this](std::string_view t) { _sb.append(t).append("\n"); },
                 [this](std::string_view t) { _sb.append("WARN: ").append(t).append("\n"); },
                 [this](std::string_view t) { _sb.append("ERROR: ").append(t).append("\n"); });
    return _sb;
}

void LogBuffer::DumpToKelvoLog(const std::optional<std::string>& logPrefix, bool isClearLog) {
    // A missing prefix acts as an empty one.
    const std::string prefix = logPrefix.value_or(std::string());
    ForEachEntry([&](std::string_view t) { engine::Log::Info(prefix + std::string(t)); },
                 [&](std::string_view t) { engine::Log::Warning(prefix + std::string(t)); },
                 [&](std::string_view t) { engine::Log::Error(prefix + std::string(t)); });
    // Clearing waits until the walk is over, and it also sets the drop count back to zero.
    if (isClearLog) Clear();
}

}  // namespace TrelkEngine
