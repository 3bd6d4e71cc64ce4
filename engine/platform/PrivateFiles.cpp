/*
 * Creates folders and reads, replaces and moves files, reporting a failure as false with a
 * readable reason in error. WriteAtomic is the central path: it writes and flushes a temporary
 * file beside the target, optionally keeps the current file as a backup, renames the new file into
 * place and then flushes the folder. Until that last rename the target still holds its old
 * content, which is why the steps must stay in this order.
 */
#include "engine/platform/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::PrivateFiles {
namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// write may accept only part of the data, so the loop advances by what was taken: of 10 bytes with
// 4 accepted, 6 are offered next. On false, errno still holds the cause.
bool WriteAllFd(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ParentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `data` to a new private file and flushes it.
bool WriteNewFile(const std::string& path, std::string_view data, std::string& error) {
    // The mode given here applies only when the file is created, so the fchmod below also brings
    // an existing file to 0600.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason("cannot create " + path, errno);
        return false;
    }
    ::fchmod(fd, 0600);
    bool ok = WriteAllFd(fd, data);
    // Saved at once because the later calls can overwrite errno; the value is used only when ok is
    // false.
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed in either case, but a close error counts only if nothing failed
    // earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        error = Reason("cannot write " + path, err);
        ::unlink(path.c_str());
    }
    return ok;
}

// Gives the current file a second name through a hard link, or copies it where linking fails, then
// renames that over the backup. The old backup thus stays until its successor is complete, and
// path itself never disappears. The leftover link name is removed first because link refuses an
// existing target.
bool KeepBackup(const std::string& path, const std::string& backupPath, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;  // nothing to keep yet
    const std::string linkTmp = backupPath + ".tmp";
    ::unlink(linkTmp.c_str());
    if (::link(path.c_str(), linkTmp.c_str()) != 0) {
        std::string content;
        if (!ReadAll(path, content, error)) return false;
        if (!WriteNewFile(linkTmp, content, error)) return false;
    }
    if (::rename(linkTmp.c_str(), backupPath.c_str()) != 0) {
        error = Reason("cannot keep backup " + backupPath, errno);
        ::unlink(linkTmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool EnsureDirectory(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "empty folder path";
        return false;
    }
    std::vector<std::string> missing;
    std::string cur = path;
    while (cur.size() > 1 && cur.back() == '/') cur.pop_back();
    // Walk up to the first existing ancestor, then create downwards.
    for (;;) {
        struct stat st {};
        if (::stat(cur.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = cur + " exists and is not a folder";
                return false;
            }
            break;
        }
        if (errno != ENOENT) {
            error = Reason("cannot reach " + cur, errno);
            return false;
        }
        missing.push_back(cur);
        std::string parent = ParentOf(cur);
        // The root and "." are their own parents, so the walk ends there.
        if (parent == cur) break;
        cur = parent;
    }
    // The deepest folder was added first, hence the reverse order: for "/a/b/c" with only "/a"
    // present, missing holds "/a/b/c", "/a/b" and "/a/b" is made first. EEXIST is accepted because
    // another process may have created the folder meanwhile.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = Reason("cannot create " + *it, errno);
            return false;
        }
    }
    return true;
}

// Creates a real file, since permission bits alone do not reveal a read-only file system. The
// process id keeps the probes of different processes apart.
bool IsWritableDirectory(const std::string& path, std::string& error) {
    std::string probe = path + "/.kelvo-write-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason("cannot write in " + path, errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool WriteAtomic(const std::string& path, std::string_view data, std::string& error, const std::string& backupPath) {
    const std::string tmp = path + ".tmp";
    if (!WriteNewFile(tmp, data, error)) return false;
    // Done after the new content is on disk, so a failed write leaves the old backup alone.
    if (!backupPath.empty() && !KeepBackup(path, backupPath, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace " + path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushing the file does not cover its new name; the folder entry needs its own flush to
    // survive a power loss.
    SyncDirectory(ParentOf(path));
    return true;
}

bool ReadAll(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Reason("cannot open " + path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return false;
    }
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        error = tooLarge;
        ::close(fd);
        return false;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read " + path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // out never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and 90
        // bytes held, a read of 20 exceeds the remaining 10 and fails.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {  // grew while read
            error = tooLarge;
            out.clear();
            ::close(fd);
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Follows symbolic links, so a dangling link gives false; a folder gives true.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Replaces an existing file at the destination, and fails when the two paths are on different file
// systems.
bool Rename(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = Reason("cannot move " + from + " to " + to, errno);
        return false;
    }
    return true;
}

}  // namespace engine::PrivateFiles
