/*
 * Copies engine log messages into one file through a subscription that lives from Awake to
 * OnDestroy. Each message becomes a record in _record and goes through Write into the stdio
 * buffer, which Flush empties at the end of the frame. A failure in Write or Flush only sets
 * _writeFailed and releases the stream; ReportWriteFailure turns that into a warning later,
 * outside the log handler. A null _logFileStream is the shared sign of being idle or finished, and
 * the writing methods return early on it.
 */
#include "devtools/logging/DebugLogSerializer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/platform/Application.h"

namespace TrelkEngine {

namespace {

std::string& LogFilePath() {
    static std::string path;
    KELVO_REGISTER_STATIC_RESET("DebugLogSerializer._sLogFilePath", [] { path.clear(); });
    return path;
}

// The writer that holds the file, so a second one stays idle.
engine::Ref<DebugLogSerializer>& Holder() {
    static engine::Ref<DebugLogSerializer> holder;
    KELVO_REGISTER_STATIC_RESET("DebugLogSerializer.holder", [] { holder.Reset(); });
    return holder;
}

// The caller line: the stack trace's text after its first line feed, up to the next.
std::string_view CallerLine(std::string_view trace) {
    // For the trace "A\nB\nC" the result is "B". A trace with no line feed gives an empty view,
    // and OnLog then leaves the caller line out.
    const auto first = trace.find('\n');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = trace.substr(first + 1);
    return rest.substr(0, rest.find('\n'));
}

}  // namespace

const std::string& DebugLogSerializer::_sLogFilePath() { return LogFilePath(); }

void DebugLogSerializer::Awake() {
    // Only a holder with an open file blocks this one. A writer that released its file after a
    // failure can be replaced.
    if (DebugLogSerializer* other = Holder().get(); other && other != this && other->_pIsOpen()) {
        engine::Log::Warning(std::string(LOG_TAG) + "Another log writer holds " + LogFilePath() +
                                 "; this one stays idle",
                             this);
        return;
    }
    std::string& path = LogFilePath();
    path = engine::Application::persistentDataPath() + LOG_FILE_NAME;
    engine::Log::Info(std::string(LOG_TAG) + "Log file path: " + path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A file left by an earlier run keeps no wider mode; a link in its place is not followed.
    if (fd >= 0) ::fchmod(fd, 0600);
    // Once fdopen succeeds, the stream owns the descriptor and fclose closes it. If fdopen fails,
    // the descriptor is still ours and must be closed by hand.
    _logFileStream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!_logFileStream) {
        if (fd >= 0) ::close(fd);
        engine::Log::Warning(std::string(LOG_TAG) + "Cannot create " + path + ": " + std::strerror(errno), this);
        return;
    }
    Holder() = this;
    _holdsFile = true;
    // Subscribing comes last, so the path message logged above is not in the file, and a writer
    // that failed to open never receives messages.
    _subscription = engine::Log::MessageReceived().Add(
        [this](const std::string& m, const std::string& st, engine::LogType t) { OnLog(m, st, t); });
}

void DebugLogSerializer::OnLog(const std::string& message, const std::string& stacktrace, engine::LogType type) {
    if (!_logFileStream) return;
    // Message "hi" with trace "A\nB" becomes "hi\r\nB\r\n\r\n".
    _record.assign(message).append(NEW_LINE);
    const std::string_view caller = CallerLine(stacktrace);
    if (!caller.empty()) _record.append(caller).append(NEW_LINE);
    _record.append(NEW_LINE);
    Write(_record.data(), _record.size());
    // The stream is tested again because the Write just above may have failed and released it.
    if (type == engine::LogType::Exception && _logFileStream) {
        WriteToLogFile("Exception detected! Flushing log file!", std::string());
        Flush(true);
    }
}

void DebugLogSerializer::WriteToLogFile(const std::string& newMessage, const std::string& stackTrace) {
    if (!_logFileStream) return;
    _record.assign(newMessage).append(NEW_LINE);
    if (!stackTrace.empty()) _record.append(stackTrace).append(NEW_LINE);
    _record.append(NEW_LINE);
    Write(_record.data(), _record.size());
}

void DebugLogSerializer::Write(const char* data, std::size_t size) {
    if (!_logFileStream) return;
    if (std::fwrite(data, 1, size, _logFileStream) != size) {
        _writeFailed = true;
        Release();
    }
}

void DebugLogSerializer::Flush(bool toStorage) {
    if (!_logFileStream) return;
    // fflush hands the buffered bytes to the system, and fsync then asks for them to reach the
    // storage device, so the order matters. EINVAL is ignored because fsync gives it for files
    // that do not support syncing.
    if (std::fflush(_logFileStream) != 0 || (toStorage && ::fsync(::fileno(_logFileStream)) != 0 && errno != EINVAL)) {
        _writeFailed = true;
        Release();
    }
}

void DebugLogSerializer::Release() {
    if (!_logFileStream) return;
    std::FILE* f = _logFileStream;
    // Cleared before closing, so the member never refers to a closed stream. fclose writes out
    // what is still buffered, which is why its failure counts as a failed write.
    _logFileStream = nullptr;
    if (std::fclose(f) != 0) _writeFailed = true;
}

// Logged only once the file is released, so the warning itself is not written to it.
void DebugLogSerializer::ReportWriteFailure() {
    if (!_writeFailed || _failureReported) return;
    _failureReported = true;
    engine::Log::Warning(std::string(LOG_TAG) + "Writing " + LogFilePath() + " failed; the log file is closed");
}

void DebugLogSerializer::OnLateUpdate() {
    // Flushing first lets a failure found here be reported in the same frame.
    Flush(false);
    ReportWriteFailure();
}

void DebugLogSerializer::OnApplicationFocus(bool focused) {
    if (focused || !_logFileStream) return;
    WriteToLogFile("Application was paused!", std::string());
    Flush(true);
    ReportWriteFailure();
}

void DebugLogSerializer::FinaliseLog(const std::string& endOfFile) {
    // When OnDestroy follows OnApplicationQuit, the stream is already null and no second end
    // record is written.
    if (!_logFileStream) return;
    WriteToLogFile("External Message Handler destroyed [" + endOfFile + "]", std::string());
    Flush(true);
    Release();
}

void DebugLogSerializer::OnApplicationQuit() {
    FinaliseLog("OnApplicationQuit");
    ReportWriteFailure();
}

void DebugLogSerializer::OnDestroy() {
    FinaliseLog("OnDestroy");
    // The handler captures this, so it must be removed before the object goes away.
    if (_subscription) engine::Log::MessageReceived().Remove(_subscription);
    _subscription = 0;
    // The holder is reset only if it still refers to this writer, since another may have taken
    // over after this one's file was closed.
    if (_holdsFile && Holder().identity() == static_cast<const void*>(this)) Holder().Reset();
    ReportWriteFailure();
}

}  // namespace TrelkEngine
