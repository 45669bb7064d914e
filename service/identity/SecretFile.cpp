/*
 * Replaces a file by way of a temporary one, and reads files whole. The order of mode, write,
 * sync, close and rename matters: the old file stays in place until the new text is complete.
 */
#include "SecretFile.h"
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace identity {

bool writeSecretFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // A temporary left by another user's umask is made private before anything is written.
    bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (std::size_t at = 0; ok && at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        // A write may take only part of the text, so the loop goes on from there; zero or an error
        // ends it.
        ok = n > 0;
        at += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The call stands before && so that it runs even after a failed write, as does close, which
    // must release the descriptor.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nothing.
    return text.str();
}

} // namespace identity
