#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<FileUtils>& instanceSlot()
{
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty rather than becoming "/", the root; setWritablePath() relies on
    // this.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isRegularFile(const std::string& path)
{
    // The error_code form makes a missing or unreachable path count as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // Without HOME the user database is asked, and the current directory is the last resort.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : ".";
}

// XDG says a relative XDG_DATA_HOME is to be ignored.
std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return withTrailingSlash(xdg) + "tessaroo/";
    }
    return withTrailingSlash(homeDirectory()) + ".local/share/tessaroo/";
}

bool writeAll(int fd, std::string_view bytes)
{
    // write() may take fewer bytes than offered: if 6 of 10 go out, the view shrinks to the last 4
    // and the loop goes on. An interrupted call is retried, while a result of zero counts as
    // failure so the loop cannot spin.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A new file of our own at `path`: whatever has that name (a stale temp file, a link, a FIFO) is
// unlinked first, and the create never follows a link nor opens what is there.
int openNewFile(const std::string& path)
{
    ::unlink(path.c_str());
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool isLink(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Without this the rename itself may be lost on power failure.
bool syncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    auto& instance = instanceSlot();
    if (!instance) {
        instance = std::make_unique<FileUtils>();
    }
    return instance.get();
}

void FileUtils::reset() { instanceSlot().reset(); }

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    // An empty entry would turn lookups into ones relative to the current directory.
    if (path.empty()) {
        return;
    }
    const auto where = front ? _searchPaths.begin() : _searchPaths.end();
    _searchPaths.insert(where, withTrailingSlash(path));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    _searchPaths.clear();
    for (const auto& path : paths) {
        addSearchPath(path);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) {
        return {};
    }
    // An absolute name is checked as it stands and skips the search paths.
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : std::string();
    }
    // The first directory holding a regular file of that name wins, so the order of the paths
    // decides which copy is used.
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::string FileUtils::getDataFromFile(const std::string& filename) const
{
    const std::string path = fullPathForFilename(filename);
    // A missing file and an empty one look the same to the caller; isFileExist() tells them apart.
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string data;
    char buffer[64 * 1024];
    // A short last read sets the stream's fail state but still delivers bytes, hence the gcount()
    // test. A 100 KB file comes as 64 KB, then 36 KB, then a read of nothing that ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<size_t>(in.gcount()));
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text = getDataFromFile(filename);
    // Drops a UTF-8 byte order mark, which would otherwise show up as part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

std::string FileUtils::getWritablePath() const
{
    const std::string path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    std::error_code ec;
    // Created on each call, with errors ignored: the path is returned even if the directory could
    // not be made. checkWritablePath() is the way to find out.
    fs::create_directories(path, ec);
    return path;
}

void FileUtils::setWritablePath(const std::string& path)
{
    // Files in it are read back through the same lookups as resources, which only take a
    // relative name as one to search for: keep the directory absolute.
    std::error_code error;
    // An empty path is kept empty, which brings back the default directory in getWritablePath().
    // If the absolute form cannot be worked out, the path is used as given.
    const fs::path absolute = path.empty() ? fs::path() : fs::absolute(path, error);
    _writablePath = withTrailingSlash(error ? path : absolute.string());
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.back() == '/') {
        return false;
    }
    const fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    // One fixed name: a write killed midway leaves a single stale file that the next write reuses.
    const std::string temp = path + ".tmp";
    const int fd = openNewFile(temp);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int why = errno; // the caller says why
        ::unlink(temp.c_str());
        errno = why;
        return false;
    }
    return syncDirectory(dir);
}

FileUtils::ReadStatus FileUtils::readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out)
{
    out.clear();
    // Non-blocking, so opening a FIFO returns at once; it is then refused as not regular. A link
    // is refused too: what it points to is not ours.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        return errno == ELOOP ? ReadStatus::NotRegular : ReadStatus::Failed;
    }
    struct stat info {};
    ReadStatus status = ReadStatus::Ok;
    if (::fstat(fd, &info) != 0) status = ReadStatus::Failed;
    else if (!S_ISREG(info.st_mode)) status = ReadStatus::NotRegular;
    else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) status = ReadStatus::TooLarge;
    if (status == ReadStatus::Ok) {
        out.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return status;
}

namespace {

// `keep` puts the file at a name; when the aside name cannot take it (a folder holds it), the
// next free numbered one does.
template <class Keep>
bool keepAtAsideName(const std::string& aside, Keep keep)
{
    if (keep(aside)) return true;
    for (int n = 1; n <= FileUtils::kAsideNames; ++n) {
        const std::string numbered = aside + "." + std::to_string(n);
        struct stat info {};
        if (::lstat(numbered.c_str(), &info) != 0 && keep(numbered)) return true;
    }
    return false;
}

} // namespace

bool FileUtils::moveAside(const std::string& path, const std::string& aside)
{
    return keepAtAsideName(aside, [&](const std::string& to) { return ::rename(path.c_str(), to.c_str()) == 0; });
}

bool FileUtils::writeAside(const std::string& aside, std::string_view bytes)
{
    return keepAtAsideName(aside, [&](const std::string& to) { return writeFileAtomically(to, bytes); });
}

bool FileUtils::prepareFolder(const std::string& path)
{
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (isLink(dir)) ::unlink(dir.c_str());
    std::error_code ec;
    fs::create_directory(dir, ec);
    struct stat info {};
    return ::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::isSymlink(const std::string& path) { return isLink(path); }

std::string FileUtils::checkWritablePath() const
{
    const std::string path = getWritablePath();
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return path + " is not a folder";
    // Tried, not asked: access() says yes to root on a read-only mount's permissions.
    // A name of its own each time (created exclusively), so no link planted there is followed.
    std::string probe = path + ".write-check-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return path + " is not writable";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code ec;
    // False covers both a file that was not there and one that could not be removed.
    return fs::remove(path, ec);
}

bool FileUtils::isSafeFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 3 makes the NUL part of the set; built from the literal alone, the view
    // would stop before it. So "a.txt" passes, while "a/b" or a name with a NUL inside is refused.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace eng
