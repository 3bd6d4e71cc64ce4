#pragma once
// File operations for data that belongs to the user alone: folders are 0700,
// files 0600, and a replaced file is never seen half-written.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::PrivateFiles {

// Creates the folder and any missing parents (new ones 0700). False, with the
// reason in `error`, when it cannot be created or is not a folder.
bool EnsureDirectory(const std::string& path, std::string& error);

// True when a file can be created in the folder (probe file, removed again).
bool IsWritableDirectory(const std::string& path, std::string& error);

// Writes path + ".tmp", flushes it to disk, then renames it over `path` and
// flushes the folder. When `backupPath` is not empty, the file being replaced
// is kept there first (a hard link, or a copy where links are not possible).
// A crash at any point leaves either the old or the new file complete.
bool WriteAtomic(const std::string& path, std::string_view data, std::string& error,
                 const std::string& backupPath = {});

// Files read whole are no longer than this unless the caller says otherwise.
inline constexpr std::size_t kMaxReadBytes = 64u * 1024 * 1024;

// Whole file; false when it cannot be opened or read, is not a regular file
// (a FIFO would block, a device never ends) or is longer than maxBytes.
bool ReadAll(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes = kMaxReadBytes);

bool Exists(const std::string& path);

// Moves a file aside under a new name; false when it could not.
bool Rename(const std::string& from, const std::string& to, std::string& error);

}  // namespace engine::PrivateFiles
