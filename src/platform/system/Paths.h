// The two folders the program lives in: the application directory (where the executable and its
// read-only data lie) and the storage directory (the user's private, writable folder).
//
// applicationDirectory() is the executable's folder, found through /proc/self/exe; when that cannot
// be read it is the current folder, after one trace line.
// storageDirectory() is $XDG_DATA_HOME/brindlemoor when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/brindlemoor. It is created on first use; a failure to create it is one trace line
// and the path is still returned (every later write into it then fails with its own trace line).
// Both can be set (the command line's --storage, tests); setting a directory only takes effect
// for the calls that follow. All functions are safe to call from any thread.
#pragma once
#include <filesystem>

namespace platform {

std::filesystem::path applicationDirectory();
void setApplicationDirectory(const std::filesystem::path& directory);

std::filesystem::path storageDirectory();
void setStorageDirectory(const std::filesystem::path& directory);

// Forgets both directories, set or found, so that the next calls work them out again (tests).
void resetPathsForTests();

}  // namespace platform
