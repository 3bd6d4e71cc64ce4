/*
 * Reads, writes, walks, copies, moves and deletes files and directories, reporting file system
 * failures through return values or the log by way of error codes. Directory walks take a sorted
 * list first and then act on it, so changes made along the way do not disturb the iteration. Moves
 * try a rename and fall back to copy and delete across file systems. Replacing a directory parks
 * the old target under a spare name until the new one is in place, so a failed move can put it
 * back.
 */
#include "core/io/FileHelper.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace TrelkEngine {
namespace fs = std::filesystem;

namespace {

// Entries directly in dir, files or directories, in name order.
std::vector<fs::path> List(const fs::path& dir, bool directories) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing path or a plain file gives an empty list, so callers need no check of their own.
    if (!fs::is_directory(dir, ec)) return out;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // The type checks have their own error code because ec ends the loop: an entry whose type
        // cannot be read is skipped and the walk goes on. Both checks follow symbolic links, so a
        // link to a directory counts as a directory.
        std::error_code typeEc;
        const bool isDir = it->is_directory(typeEc);
        const bool isFile = it->is_regular_file(typeEc);
        if (directories ? isDir : isFile) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The containing directory must be a real one: a bare file name has none.
bool CreateContainingDirectory(const fs::path& file) {
    const fs::path parent = file.parent_path();
    if (parent.empty()) return false;
    std::error_code ec;
    fs::create_directories(parent, ec);
    // Tests the outcome, because create_directories also returns false when the directory was
    // already there.
    return fs::is_directory(parent, ec);
}

// Gives paths one comparable form: absolute, links resolved as far as the path exists, dots
// removed. The target of a move may not exist yet, hence weakly_canonical. Each failure falls back
// to a purely textual form.
fs::path Normalised(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) return p.lexically_normal();
    fs::path canon = fs::weakly_canonical(abs, ec);
    return (ec ? abs : canon).lexically_normal();
}

// True when child lies inside parent (not equal to it).
bool IsInside(const fs::path& child, const fs::path& parent) {
    // Compares whole path elements, not characters. "/a/b" against "/a" gives "b", so it is
    // inside; "/ab" against "/a" gives "../ab", so it is not.
    const fs::path rel = child.lexically_relative(parent);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

// Copies a whole tree; false on the first failure.
bool CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return !ec;
}

// Moves a file or directory; across file systems by copy and delete.
bool MoveEntry(const fs::path& from, const fs::path& to, bool isDirectory) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Other failures, such as missing permission, would not be cured by copying, so they end the
    // move with the source untouched.
    if (ec != std::errc::cross_device_link) return false;
    if (isDirectory) {
        if (!CopyTree(from, to)) {
            // Clears away the partial copy; the source is still whole. This needs a target that
            // did not exist before the call, or its old content would go too.
            fs::remove_all(to, ec);
            return false;
        }
        fs::remove_all(from, ec);
        return true;
    }
    if (!fs::copy_file(from, to, fs::copy_options::none, ec) || ec) return false;
    fs::remove(from, ec);
    return true;
}

// Finds a free name beside p, such as "maps.replaced-0" for "maps". Staying in the same parent
// lets the caller swap the two by a plain rename. A candidate counts as free only if the check
// itself succeeded; after suffix 10001 the result is an empty path, meaning none found.
fs::path UnusedSibling(const fs::path& p) {
    std::error_code ec;
    for (int i = 0;; ++i) {
        fs::path candidate = p;
        candidate += ".replaced-" + std::to_string(i);
        if (!fs::exists(candidate, ec) && !ec) return candidate;
        if (i > 10000) return {};
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    // Lines end with "\n", "\r\n" or "\r"; a final terminator opens no extra line.
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(std::move(current));
            current.clear();
            // Swallows the second half of "\r\n", which would otherwise add a blank line: "a\r\nb"
            // gives "a" and "b", while "a\n\nb" keeps its empty middle line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

bool WriteAll(const fs::path& filePath, std::string_view text) {
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered bytes may fail to reach the file only now, so the flush must come before the stream
    // state is returned.
    out.flush();
    return static_cast<bool>(out);
}

// Ends the last line with "\n" as well: "a" and "b" become "a\nb\n", and no lines become an empty
// text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

bool FileHelper::EnsureContainingDirectoryExists(const Path& filePath) {
    const fs::path dir = filePath.parent_path();
    // A bare file name needs no directory made, so it passes here, whereas
    // CreateContainingDirectory refuses it.
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        engine::Log::Warning(std::string(LOG_TAG) + "EnsureDirectoryExists: Failed to create directory: " + dir.string());
        return false;
    }
    return true;
}

bool FileHelper::WriteTextFile(const Path& filePath, std::string_view fileContents) {
    // The result can be ignored: without the directory the write below fails and returns false.
    EnsureContainingDirectoryExists(filePath);
    if (!WriteAll(filePath, fileContents)) {
        engine::Log::Warning(std::string(LOG_TAG) + "WriteTextFile: Failed to write file:" + filePath.string());
        return false;
    }
    return true;
}

bool FileHelper::WriteTextFile(const Path& filePath, const std::vector<std::string>& fileLines) {
    // The view points into a temporary string, which lives until the inner call has returned.
    return WriteTextFile(filePath, std::string_view(JoinLines(fileLines)));
}

void FileHelper::ForEachFileInDirectory(const Path& dirPath, const DPathAction& action, const DPathMatch& match) {
    // The list is complete before the first action runs, so files an action creates are not
    // visited.
    const auto files = List(dirPath, false);
    ForEachFile(files, action, match);
}

void FileHelper::ForEachFile(std::span<const Path> fileInfos, const DPathAction& action, const DPathMatch& match) {
    // An empty action does nothing, while an empty match accepts each path.
    if (!action) return;
    for (const auto& f : fileInfos)
        if (!match || match(f)) action(f);
}

void FileHelper::ForEachSubDirectory(const Path& dirPath, const DPathAction& action, const DPathMatch& match) {
    const auto dirs = List(dirPath, true);
    ForEachDirectory(dirs, action, match);
}

void FileHelper::ForEachDirectory(std::span<const Path> dirInfos, const DPathAction& action,
                                  const DPathMatch& match) {
    ForEachFile(dirInfos, action, match);
}

std::string FileHelper::AddLocalFileUrlScheme(std::string_view absolutePath) {
    if (absolutePath.empty()) return "file:///";
    if (absolutePath.front() == '/') return "file://" + std::string(absolutePath);
    return "file:///" + std::string(absolutePath);
}

bool FileHelper::ForEachLine(const Path& filePath, const DForEachLineAction& lineAction,
                             const std::string& saveFilePath) {
    std::error_code ec;
    std::ifstream in(filePath, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is ruled out
    // separately.
    if (!in || fs::is_directory(filePath, ec)) {
        engine::Log::Error("Failed to read file: " + filePath.string());
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Tests the input stream, not the buffer: inserting an empty file sets the fail bit on the
    // buffer, yet an empty file is valid and has no lines.
    if (in.bad()) {
        engine::Log::Error("Failed to read file: " + filePath.string());
        return false;
    }
    std::string text = buffer.str();
    // A UTF-8 byte-order mark is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<std::string> lines = SplitLines(text);

    if (lineAction) {
        int i = 0;
        // The size is read again on each pass, so the index stays in range if the action changes
        // the number of lines.
        while (i < static_cast<int>(lines.size())) {
            // A negative skip would walk backwards for ever; it counts as none.
            const int skip = std::max(0, lineAction(lines, i));
            // The action returns how many following lines to pass over: 2 at index 4 continues at
            // index 7.
            i += skip + 1;
        }
    }

    if (!saveFilePath.empty()) {
        const fs::path save(saveFilePath);
        // Runs without an action too, which then rewrites the text with "\n" endings and no
        // byte-order mark. A bare file name is refused as a save path.
        if (!CreateContainingDirectory(save) || !WriteAll(save, JoinLines(lines))) {
            engine::Log::Error("Failed to write file: " + saveFilePath);
            return false;
        }
    }
    return true;
}

std::string FileHelper::CombinePaths(std::initializer_list<std::string_view> paths) {
    std::string out;
    for (std::string_view part : paths) {
        if (part.empty()) continue;
        // A part starting with "/" discards what came before: "a", "/b", "c" gives "/b/c". Empty
        // parts add no separator.
        if (out.empty() || part.front() == '/') {
            out.assign(part);
            continue;
        }
        if (out.back() != '/') out.push_back('/');
        out.append(part);
    }
    return out;
}

bool FileHelper::SafeDeleteFile(const Path& file) {
    std::error_code ec;
    if (file.empty() || fs::is_directory(file, ec)) return false;
    fs::remove(file, ec);
    // A file that was already missing counts as deleted, since remove reports no error for it.
    return !ec;
}

bool FileHelper::SafeDeleteDirectory(const Path& dir, bool recursive) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    if (recursive)
        fs::remove_all(dir, ec);
    else
        fs::remove(dir, ec);
    // Without recursive, a directory that still has entries makes remove fail, so the result is
    // false.
    return !ec;
}

bool FileHelper::SafeCopyFile(const Path& fromFile, const Path& toFile) {
    std::error_code ec;
    if (!fs::is_regular_file(fromFile, ec)) return false;
    if (!CreateContainingDirectory(toFile)) return false;
    // With these options an existing target is an error and is never overwritten.
    const bool copied = fs::copy_file(fromFile, toFile, fs::copy_options::none, ec);
    return copied && !ec;
}

bool FileHelper::SafeMoveFile(const Path& fromFile, const Path& toFile) {
    std::error_code ec;
    if (!fs::is_regular_file(fromFile, ec)) return false;
    if (!CreateContainingDirectory(toFile)) return false;
    // A rename may silently replace an existing file, so the target is checked first. Looking at
    // the link itself also catches one whose own target is gone.
    if (fs::exists(fs::symlink_status(toFile, ec))) return false;
    return MoveEntry(fromFile, toFile, false);
}

bool FileHelper::SafeMoveDirectory(const Path& fromDir, const Path& toDir) {
    std::error_code ec;
    if (fromDir.empty() || toDir.empty()) return false;
    if (!fs::is_directory(fromDir, ec)) return false;
    // The checks below compare paths as text, so "x/../maps" and "maps" must first become the same
    // path.
    const fs::path from = Normalised(fromDir);
    const fs::path to = Normalised(toDir);
    // Replacing a directory by itself, by its own parent or by its own child
    // would delete the source along with the target.
    if (from == to || IsInside(to, from) || IsInside(from, to)) return false;

    const bool targetExists = fs::exists(fs::symlink_status(to, ec));
    // Only a real directory is replaced; a file in the target's place stops the move.
    if (targetExists && !fs::is_directory(fs::symlink_status(to, ec))) return false;
    const fs::path parent = to.parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (!fs::is_directory(parent, ec)) return false;
    }

    fs::path aside;
    if (targetExists) {
        aside = UnusedSibling(to);
        if (aside.empty()) return false;
        // The old target is renamed, not deleted, so that it can be restored until the move has
        // succeeded.
        fs::rename(to, aside, ec);
        if (ec) return false;
    }

    if (!MoveEntry(from, to, true)) {
        if (!aside.empty()) {
            fs::rename(aside, to, ec);
            if (ec)
                engine::Log::Error(std::string(LOG_TAG) + "SafeMoveDirectory: Failed to restore " + to.string() +
                                   " from " + aside.string());
        }
        return false;
    }
    // From here the move has succeeded, so failing to delete the old target only earns a warning.
    if (!aside.empty()) {
        fs::remove_all(aside, ec);
        if (ec) engine::Log::Warning(std::string(LOG_TAG) + "SafeMoveDirectory: Failed to delete " + aside.string());
    }
    return true;
}

void FileHelper::SafeMoveDirectoryContents(const Path& sourceDirName, const Path& destDirName) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirName, ec)) return;
    fs::create_directories(destDirName, ec);
    const std::string src = sourceDirName.string();
    const std::string dst = destDirName.string();
    for (const auto& file : List(sourceDirName, false)) {
        const std::string name = file.filename().string();
        // A file whose name is taken in the destination is refused and stays in the source.
        SafeMoveFile(CombinePaths(src, name), CombinePaths(dst, name));
    }
    for (const auto& dir : List(sourceDirName, true)) {
        const std::string name = dir.filename().string();
        // Unlike files, a subdirectory of the same name is replaced whole, not merged.
        SafeMoveDirectory(CombinePaths(src, name), CombinePaths(dst, name));
    }
}

void FileHelper::DirectoryCopy(const Path& sourceDirName, const Path& destDirName, bool copySubDirs,
                               const DDirectoryCopyFilter& filter) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirName, ec)) return;
    fs::create_directories(destDirName, ec);
    for (const auto& file : List(sourceDirName, false)) {
        std::string name = file.filename().string();
        // The filter sees bare file names at each level; directories are not filtered.
        if (filter && !filter(name)) continue;
        const fs::path target = destDirName / name;
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
        // One failed file is logged and the rest are still copied.
        if (ec) engine::Log::Warning(std::string(LOG_TAG) + "DirectoryCopy: Failed to copy file: " + file.string());
    }
    if (!copySubDirs) return;
    for (const auto& dir : List(sourceDirName, true))
        DirectoryCopy(dir, destDirName / dir.filename(), copySubDirs, filter);
}

}  // namespace TrelkEngine
