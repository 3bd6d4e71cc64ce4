#pragma once
// Mirrors every engine log message into persistent data path + "/KelvoLog.txt",
// made anew (private to the user, 0600) when the component is created.
//
// Each record is the message, the caller line (the stack trace's second line,
// when there is one) and an empty line, each ended by CR LF, in UTF-8. Its own
// records: "Exception detected! Flushing log file!" after an exception,
// "Application was paused!" when focus is lost, and "External Message Handler
// destroyed [OnApplicationQuit]" (or "[OnDestroy]") last, after which the file
// is released. The file is flushed after every frame.
//
// One writer at a time: while one holds the file, another logs a warning and
// stays idle. A failed write releases the file and is reported by one warning
// at the end of the frame (or at quit); the log handler itself never logs.

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class DebugLogSerializer : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[DebugLogSerializer] ";
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr const char* LOG_FILE_NAME = "/KelvoLog.txt";

    // Empty until the first writer starts.
    static const std::string& _sLogFilePath();
    bool _pIsOpen() const { return _logFileStream != nullptr; }

protected:
    void Awake() override;
    void OnLateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnLog(const std::string& message, const std::string& stacktrace, engine::LogType type);
    void WriteToLogFile(const std::string& newMessage, const std::string& stackTrace);
    void Write(const char* data, std::size_t size);
    void Flush(bool toStorage);
    void FinaliseLog(const std::string& endOfFile);
    void Release();
    void ReportWriteFailure();

    std::FILE* _logFileStream = nullptr;
    engine::EventHandle _subscription = 0;
    bool _holdsFile = false;
    bool _writeFailed = false;
    bool _failureReported = false;
    std::string _record;  // reused for each record
};

}  // namespace TrelkEngine
