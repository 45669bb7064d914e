#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// FileUtils: resolves resource names against ordered search paths, reads whole files and owns the
// writable directory (created on first use). Process-wide singleton; reset() drops it for tests.
// Reads allocate one string per call; nothing is cached.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void reset();

    // Search paths are kept with a trailing '/'; earlier entries win.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Absolute names are returned as they are when they name a file; relative names are tried
    // under each search path in order. Empty when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // A missing or unreadable file reads as zero bytes.
    std::string getDataFromFile(const std::string& filename) const;
    // As getDataFromFile, without a leading UTF-8 byte-order mark.
    std::string getStringFromFile(const std::string& filename) const;

    // Always ends with '/'; the directory is created when asked for.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };
    // Reads a saved file whole: only a regular file of at most maxBytes, and never more than the
    // size it reports (a /proc file yields nothing). A FIFO or device is refused without blocking.
    static ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);
    // Renames a file the game cannot use to `aside`, replacing an older file there; when the name
    // cannot take it (a folder holds it), to the first free of "<aside>.1" to "<aside>.9".
    static bool moveAside(const std::string& path, const std::string& aside);
    // A copy of a file the game used only in part, kept the same way.
    static bool writeAside(const std::string& aside, std::string_view bytes);
    static constexpr int kAsideNames = 9;
    // A real folder at `path` (made when missing): a link there is removed, never what it points
    // to. False when no folder can be had there.
    static bool prepareFolder(const std::string& path);
    static bool isSymlink(const std::string& path);
    // Why the writable directory cannot hold saves ("" when it can): not a directory, or not
    // writable. Made when missing, as getWritablePath does.
    std::string checkWritablePath() const;

    // Replaces the file at once or not at all: temp file, fsync, rename, fsync of the directory.
    // Nothing planted at the temp name (a link, a FIFO) is written through. False with errno set.
    static bool writeFileAtomically(const std::string& path, std::string_view bytes);
    bool removeFile(const std::string& path) const;

    // A plain file name a server may hand us: no separators, not "." or "..", no NUL.
    static bool isSafeFileName(std::string_view name);

private:
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

} // namespace eng
