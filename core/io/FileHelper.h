#pragma once
// File and directory operations that report failure by result or by a log
// line instead of raising. Paths are text (UTF-8); listings are walked in name
// order so every run sees the same order.
//
// The Safe* operations create the target's containing directory first; a
// target without a directory part (a bare file name) therefore fails.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TrelkEngine {

struct FileHelper {
    static constexpr const char* LOG_TAG = "[FileHelper] ";

    using Path = std::filesystem::path;
    // (lines, lineIdx) -> how many further lines to skip after this one. The
    // action may change, insert or remove lines.
    using DForEachLineAction = std::function<int(std::vector<std::string>& lines, int lineIdx)>;
    // (in-out file name) -> whether to copy the file; it may change the name it is copied under.
    using DDirectoryCopyFilter = std::function<bool(std::string& filename)>;
    using DPathAction = std::function<void(const Path& path)>;
    using DPathMatch = std::function<bool(const Path& path)>;

    // Creates the directory holding filePath with all missing parents; nothing
    // for a path without a directory part. False (and a warning) when it cannot be made.
    static bool EnsureContainingDirectoryExists(const Path& filePath);

    // Creates or replaces the file with the text (UTF-8, no byte-order mark).
    static bool WriteTextFile(const Path& filePath, std::string_view fileContents);
    // The same, each line followed by the platform line terminator.
    static bool WriteTextFile(const Path& filePath, const std::vector<std::string>& fileLines);

    // action on each file directly in the directory for which match holds (or
    // every file without match); nothing when the directory does not exist.
    static void ForEachFileInDirectory(const Path& dirPath, const DPathAction& action, const DPathMatch& match = {});
    static void ForEachFile(std::span<const Path> fileInfos, const DPathAction& action, const DPathMatch& match = {});
    static void ForEachSubDirectory(const Path& dirPath, const DPathAction& action, const DPathMatch& match = {});
    static void ForEachDirectory(std::span<const Path> dirInfos, const DPathAction& action,
                                 const DPathMatch& match = {});

    // "file://" + a path starting with "/", "file:///" + any other path; nothing is escaped.
    static std::string AddLocalFileUrlScheme(std::string_view absolutePath);

    // Reads the file's lines, lets lineAction walk and edit them, and saves them
    // to saveFilePath when that is not empty. False, with an error line, when
    // the file cannot be read or the result cannot be saved.
    static bool ForEachLine(const Path& filePath, const DForEachLineAction& lineAction,
                            const std::string& saveFilePath = {});

    // The parts joined one separator apart, starting from the empty text; an
    // empty side yields the other, a part starting with "/" replaces what came before.
    static std::string CombinePaths(std::initializer_list<std::string_view> paths);
    template <class... Parts>
    static std::string CombinePaths(const Parts&... paths) {
        return CombinePaths({std::string_view(paths)...});
    }

    static bool SafeDeleteFile(const Path& file);
    static bool SafeDeleteDirectory(const Path& dir, bool recursive);
    // Copies without replacing an existing target.
    static bool SafeCopyFile(const Path& fromFile, const Path& toFile);
    // Moves without replacing an existing target.
    static bool SafeMoveFile(const Path& fromFile, const Path& toFile);
    // Replaces toDir by fromDir. Refuses paths that are missing, equal or
    // inside each other; an existing toDir is set aside first and only deleted
    // once the move has succeeded (put back otherwise).
    static bool SafeMoveDirectory(const Path& fromDir, const Path& toDir);

    // Moves every file (an existing target file keeps the source where it
    // was) and every subdirectory (an existing one is replaced) into destDirName.
    static void SafeMoveDirectoryContents(const Path& sourceDirName, const Path& destDirName);

    // Copies the files, replacing existing ones, and with copySubDirs the
    // subdirectories too; filter picks and renames files.
    static void DirectoryCopy(const Path& sourceDirName, const Path& destDirName, bool copySubDirs,
                              const DDirectoryCopyFilter& filter = {});
};

}  // namespace TrelkEngine
