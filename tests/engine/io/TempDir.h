/*
 * Gives a test a private directory for as long as the object lives: the constructor makes it,
 * write and read take names relative to it, and the destructor deletes the tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh directory under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tess-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern already holds the real name when the slash
        // is added.
        _path = ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with '/'.
    const std::string& path() const { return _path; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string file = _path + name;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // The temporary stream closes at the semicolon, so the bytes are flushed before the path
        // is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Empty for a missing file.
    std::string read(const std::string& name) const
    {
        std::ifstream in(_path + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    std::string _path;
};
