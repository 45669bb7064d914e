#pragma once

#include <memory>
#include <string>

namespace eng {

// KeyValueStore: typed settings kept in an SQLite file ("store.sqlite" in the writable directory
// unless setPath chose another). Process-wide singleton; the database opens on first use and its
// table is held in memory. Each set is seen at once and written by a thread of the store's own
// (WAL, synchronous=FULL); commit() waits until it is on disk, closing writes what is queued, and
// flush() commits and folds the log back into the main file. A damaged file, or a link where the
// file belongs, is moved aside; a store another program holds is waited for briefly, and a
// lasting lock or a failed write is said once (SaveReport).
// Without threads (the browser), each set is written at once.
class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    // Closes the store and forgets a path chosen with setPath.
    static void reset();
    // Closes the store; the next getInstance() opens this file.
    static void setPath(const std::string& file);

    explicit KeyValueStore(const std::string& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::string getString(const std::string& key, const std::string& fallback = {});
    int getInteger(const std::string& key, int fallback = 0);
    bool getBool(const std::string& key, bool fallback = false);
    float getFloat(const std::string& key, float fallback = 0.0f);
    double getDouble(const std::string& key, double fallback = 0.0);

    void setString(const std::string& key, const std::string& value);
    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);

    void deleteKey(const std::string& key);
    // Waits until every set so far is on disk; false when that write failed.
    bool commit();
    void flush();

    // False when not even a fresh file could be made; values then live for this run only.
    bool isPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
