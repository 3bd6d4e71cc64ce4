#pragma once
// A fixed-size ring of UTF-16 code units holding typed log entries compactly;
// the oldest entries are dropped to make room. Entries can be re-emitted to
// the engine log or rendered as text.
//
//   LogBuffer buffer(LogBuffer::EBufferSize::_64K, true);  // with time stamps
//   buffer.LogWarning("low memory");
//   engine::Log::Info(buffer.ToString());                  // "WARN: @12.5: low memory\n"
//
// Entry: type unit ('M', 'W', 'E'), text length L as two units (high, low),
// then L units of text ("@" + real seconds + ": " + message with stamps on).
// One 'N' unit follows the newest entry. An entry needing more than the whole
// buffer (L + 4 units) is refused with "[LogBuffer] message too long"; a ZERO
// buffer refuses every entry. Storing allocates nothing once warm.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace TrelkEngine {

class LogBuffer {
public:
    static constexpr const char* LOG_TAG = "[LogBuffer] ";
    static constexpr char16_t LOG_TYPE_MESSAGE = u'M';
    static constexpr char16_t LOG_TYPE_WARNING = u'W';
    static constexpr char16_t LOG_TYPE_ERROR = u'E';
    static constexpr char16_t LOG_TYPE_NULL = u'N';
    static constexpr const char* TIME_STAMP_BEGIN = "@";
    static constexpr const char* TIME_STAMP_END = ": ";

    // The base-2 logarithm of the buffer length in units.
    enum class EBufferSize : std::int32_t {
        ZERO = 0, TEST = 5,
        _1K = 10, _2K, _4K, _8K, _16K, _32K, _64K, _128K, _256K, _512K,
        _1M, _2M, _4M, _8M, _16M, _32M, _64M, _128M, _256M, _512M
    };
    static std::int32_t GetBufferSizeInChars(EBufferSize bufferSize) {
        return std::int32_t{1} << static_cast<std::int32_t>(bufferSize);
    }

    using DOnEntry = std::function<void(std::string_view text)>;

    LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp);

    void Log(std::string_view message, const engine::Object* context = nullptr);
    void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    void LogError(std::string_view message, const engine::Object* context = nullptr);
    void Clear();
    // Each entry's text (UTF-8), oldest first, to the callback of its type when given.
    void ForEachEntry(const DOnEntry& onMessage, const DOnEntry& onWarning, const DOnEntry& onError);
    // Messages as lines, warnings as "WARN: " lines, errors as "ERROR: " lines. Valid until the next call.
    const std::string& ToString();
    // Every entry to the engine log at its own level as logPrefix + text, oldest first.
    void DumpToKelvoLog(const std::optional<std::string>& logPrefix, bool isClearLog);

    std::int32_t _pFirstEntryPos() const { return _firstEntryPos; }
    std::int32_t _pNextEntryPos() const { return _nextEntryPos; }
    std::int32_t _pDropCount() const { return _dropCount; }
    std::int32_t _pLength() const { return static_cast<std::int32_t>(_buffer.size()); }

private:
    void LogInternal(char16_t logType, std::string_view message);
    std::int32_t GetTotalLength(std::int32_t messageLength, std::int32_t timeStampLength) const;
    void EnsureSpace(std::int32_t pos, std::int32_t len);
    std::int32_t WriteEntry(std::int32_t pos, char16_t logType, std::u16string_view message,
                            std::string_view timeStamp, std::int32_t totalMessageLength);
    // Reads an entry's type and text; the position after it.
    std::int32_t ReadEntry(std::int32_t pos, char16_t& logType, std::u16string& fullMessage) const;
    // The position after the entry at pos (1 past a unit that starts no entry).
    std::int32_t ReadEntry(std::int32_t pos) const;
    std::int32_t WriteChar(std::int32_t pos, char16_t c);
    std::int32_t WriteInt(std::int32_t pos, std::int32_t value);
    std::int32_t WriteString(std::int32_t pos, std::u16string_view s);
    std::int32_t ReadChar(std::int32_t pos, char16_t& c) const;
    std::int32_t ReadInt(std::int32_t pos, std::int32_t& value) const;
    std::int32_t ReadString(std::int32_t pos, std::int32_t length, std::u16string& s) const;
    void FixPointers();

    std::vector<char16_t> _buffer;
    std::int32_t _idxModMask = 0;
    bool _isShowTimeStamp = false;
    std::int32_t _firstEntryPos = 0;
    std::int32_t _nextEntryPos = 0;
    std::int32_t _dropCount = 0;
    std::string _sb;
    // Reused scratch: the message in units, an entry read back, its UTF-8.
    std::u16string _units;
    std::u16string _entryUnits;
    std::string _entryText;
};

}  // namespace TrelkEngine
