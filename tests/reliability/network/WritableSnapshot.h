#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/io/KeyValueStore.h"

// What the game keeps in a writable directory: every file's bytes (the store's own files aside,
// whose pages move on their own) and every key and value in the store, read over a second
// connection. Two snapshots compare equal when nothing the player owns has changed.
struct WritableSnapshot {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> store;

    static WritableSnapshot take(const std::string& dir, const std::string& storeFile)
    {
        WritableSnapshot s;
        // Sets still queued for the store's writer would land between two snapshots.
        eng::KeyValueStore::getInstance()->commit();
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
            const std::string name = e.path().lexically_relative(dir).string();
            if (!e.is_regular_file() || name.rfind("store.sqlite", 0) == 0) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            s.files[name] = bytes.str();
        }
        s.store = readStore(storeFile);
        return s;
    }

    bool operator==(const WritableSnapshot&) const = default;

private:
    static std::map<std::string, std::string> readStore(const std::string& file)
    {
        std::map<std::string, std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv", -1, &rows, nullptr) == SQLITE_OK) {
                while (sqlite3_step(rows) == SQLITE_ROW) out[text(rows, 0)] = text(rows, 1);
            }
            sqlite3_finalize(rows);
        }
        sqlite3_close_v2(db);
        return out;
    }
    static std::string text(sqlite3_stmt* rows, int column)
    {
        const unsigned char* t = sqlite3_column_text(rows, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
};
