#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "engine/io/FileUtils.h"
#include "engine/io/SaveReport.h"
#include "engine/io/Threads.h"

namespace eng {

namespace {

// Keeps the chosen path beside the instance, so a path set before the first getInstance() is still
// known when the store is built.
struct StoreSlot {
    std::unique_ptr<KeyValueStore> instance;
    std::string pathOverride;
};

StoreSlot& storeSlot()
{
    static StoreSlot slot;
    return slot;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Another program writing the store holds it this long at most before we give up on a try.
constexpr int kBusyMillis = 2000;

bool isDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }
bool isLocked(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

// SQLite would write through a link (and beside its target): a link where the store or its log
// belongs is no store of ours. The link itself goes, never what it points to.
bool removeLinks(const std::string& file)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (FileUtils::isSymlink(file + suffix)) std::remove((file + suffix).c_str());
    }
    return FileUtils::isSymlink(file);
}

// A damaged store is kept for inspection, with its log, and never opened again.
void moveAside(const std::string& file)
{
    // The database must be closed by now, which a failing open() sees to. "store.sqlite" becomes
    // "store.sqlite.damaged" and its log "store.sqlite.damaged-wal", the name SQLite looks for
    // beside the moved file. A log left under the old name would sit next to the fresh database;
    // the -shm file is just an index that SQLite rebuilds.
    std::rename(file.c_str(), (file + ".damaged").c_str());
    std::rename((file + "-wal").c_str(), (file + ".damaged-wal").c_str());
    std::remove((file + "-shm").c_str());
}

struct ValueDeleter {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
// A value as SQLite holds it, so reads convert between kinds exactly as a query would.
using Value = std::unique_ptr<sqlite3_value, ValueDeleter>;

// The duplicate belongs to the caller and outlives the next step or reset of the statement it came
// from.
Value copyOf(const sqlite3_value* value) { return Value(sqlite3_value_dup(value)); }

// Takes the length from SQLite, so a key with an embedded NUL stays whole. An empty key comes back
// as a null pointer, hence the "" stand-by.
std::string keyText(sqlite3_stmt* s)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
    return std::string(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
}

} // namespace

// Reads come from a copy of the table in memory; writes update it at once and go to the file on
// a thread of their own, batched into one transaction, so no caller waits for a sync.
struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    bool persistent = false;

    // Makes values from bound parameters; used on the caller's thread only.
    sqlite3* scratch = nullptr;
    Statement echo;
    // Belongs to the calling thread; the writer never touches it, so reads need no lock.
    std::map<std::string, Value> values;

    // Guards the queue, the counters and the two flags below.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::map<std::string, Value> pending; // key -> newest value, null to delete
    std::uint64_t queued = 0;             // writes asked for so far
    std::uint64_t durable = 0;            // writes known to be in the file
    std::uint64_t failedAt = 0;           // the last batch that failed ended here
    std::uint64_t batches = 0;            // batches tried so far
    // Tells fresh work from a failed batch put back in `pending`, which alone must not wake the
    // writer.
    bool newWrite = false;
    bool stopping = false;
    std::thread writer;

    ~Impl() { close(); }

    // Also runs on a half-finished open(), so each step accepts what was never created. The writer
    // goes first because it uses both statements and `db`.
    void close()
    {
        stopWriter();
        upsert.reset();
        remove.reset();
        sqlite3_close_v2(db);
        db = nullptr;
        echo.reset();
        sqlite3_close_v2(scratch);
        scratch = nullptr;
        values.clear();
    }

    static int prepare(sqlite3* on, const char* sql, Statement& out)
    {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(on, sql, -1, &statement, nullptr);
        out.reset(statement);
        return rc;
    }

    // quick_check reads every page, so damage past the header is found here and not mid-game.
    int checkIntegrity()
    {
        Statement check;
        int rc = prepare(db, "PRAGMA quick_check", check);
        if (rc != SQLITE_OK) {
            return rc;
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            return rc;
        }
        // A sound database gives the single row "ok"; other text describes a problem. Reporting
        // that as SQLITE_CORRUPT lets the constructor treat it like a bad header.
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        return verdict != nullptr && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    int open(const std::string& file)
    {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kBusyMillis);
        const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)";
        if (rc == SQLITE_OK) {
            rc = checkIntegrity();
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = loadValues();
        }
        if (rc == SQLITE_OK) {
            rc = prepareStatements();
        }
        if (rc != SQLITE_OK) {
            close();
            return rc;
        }
        if (kBackgroundThreads) writer = std::thread([this] { runWriter(); });
        return rc;
    }

    int loadValues()
    {
        Statement rows;
        int rc = prepare(db, "SELECT key, value FROM kv", rows);
        while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            // The column's value is valid just until the next step, so it is copied.
            values[keyText(rows.get())] = copyOf(sqlite3_column_value(rows.get(), 1));
            rc = SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int prepareStatements()
    {
        int rc = prepare(
            db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
            upsert);
        if (rc == SQLITE_OK) {
            rc = prepare(db, "DELETE FROM kv WHERE key = ?1", remove);
        }
        if (rc == SQLITE_OK) {
            // A connection of its own lets make() run while the writer is busy with `db`.
            rc = sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = prepare(scratch, "SELECT ?1", echo);
        }
        return rc;
    }

    // The value a query would hand back for what `bind` puts into a parameter.
    template <typename Bind>
    Value make(Bind bind)
    {
        if (!echo) {
            return nullptr;
        }
        sqlite3_stmt* s = echo.get();
        bind(s);
        // Copied before the reset, which ends the column's life. Clearing the bindings then drops
        // pointers into the caller's string, bound without a copy.
        Value out = sqlite3_step(s) == SQLITE_ROW ? copyOf(sqlite3_column_value(s, 0)) : nullptr;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return out;
    }

    void put(const std::string& key, Value value)
    {
        if (!value) {
            return;
        }
        // Each thread gets its own copy, because reading an SQLite value as another kind may
        // convert it in place.
        Value forWriter = copyOf(value.get());
        values[key] = std::move(value);
        queue(key, std::move(forWriter));
    }

    void erase(const std::string& key)
    {
        if (db != nullptr) {
            values.erase(key);
            queue(key, nullptr);
        }
    }

    // A null value deletes the key.
    void queue(const std::string& key, Value value)
    {
        std::unique_lock<std::mutex> lock(mutex);
        pending[key] = std::move(value);
        ++queued;
        newWrite = true;
        wake.notify_one();
        if (!kBackgroundThreads) writePending(lock);
    }

    // Null means absent, and a stored SQL NULL counts as absent too; setting a NaN double gives
    // one. The pointer belongs to `values` and dies when the key is set again or erased.
    const sqlite3_value* find(const std::string& key) const
    {
        const auto it = values.find(key);
        return it == values.end() || sqlite3_value_type(it->second.get()) == SQLITE_NULL ? nullptr : it->second.get();
    }

    // Said once until a batch lands again.
    void reportWrite(bool ok)
    {
        const char* name = sqlite3_db_filename(db, "main");
        const std::string file = name != nullptr ? name : "the store";
        if (ok) SaveReport::recover(file);
        else SaveReport::fail(file, "cannot save settings to " + file + ": " + sqlite3_errmsg(db) + "; trying again");
    }

    bool writeBatch(const std::map<std::string, Value>& batch)
    {
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
            sqlite3_stmt* s = it->second ? upsert.get() : remove.get();
            sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
            if (it->second) {
                sqlite3_bind_value(s, 2, it->second.get());
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
        if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            reportWrite(true);
            return true;
        }
        reportWrite(false);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    // A failed batch goes back to the queue unless newer values came meanwhile.
    bool writePending(std::unique_lock<std::mutex>& lock)
    {
        std::map<std::string, Value> batch = std::move(pending);
        pending.clear();
        const std::uint64_t upTo = queued;
        lock.unlock();
        const bool ok = writeBatch(batch);
        lock.lock();
        ++batches;
        if (ok) {
            durable = upTo;
        } else {
            failedAt = upTo;
            pending.merge(batch);
        }
        return ok;
    }

    // A failed batch is tried again with the next write rather than at once, so a full disk does
    // not spin the thread.
    void runWriter()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return newWrite || stopping; });
            newWrite = false;
            if (pending.empty()) {
                if (stopping) return;
                continue;
            }
            const bool ok = writePending(lock);
            done.notify_all();
            // Stopping, what came in during the batch is written too; a failure is not retried.
            if (!ok && stopping) {
                SaveReport::say("the last settings could not be saved");
                return;
            }
        }
    }

    bool commit()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!kBackgroundThreads) {
            return db != nullptr && (pending.empty() || writePending(lock));
        }
        if (!writer.joinable()) {
            return false;
        }
        const std::uint64_t want = queued;
        if (durable >= want) {
            return true;
        }
        // A batch that failed before this call is tried again, not taken as the answer.
        const std::uint64_t before = batches;
        newWrite = true;
        wake.notify_one();
        done.wait(lock, [&] { return durable >= want || (batches > before && failedAt >= want); });
        return durable >= want;
    }

    // What is queued is written (one try) before the thread ends.
    void stopWriter()
    {
        if (!writer.joinable()) {
            return;
        }
        {
            // Set under the lock, so the writer cannot miss the wake-up between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            newWrite = true;
        }
        wake.notify_one();
        writer.join();
        // Leaves the Impl ready for another open(); a stopping flag still set would end the next
        // writer early.
        stopping = false;
        pending.clear();
    }
};

KeyValueStore* KeyValueStore::getInstance()
{
    auto& slot = storeSlot();
    if (!slot.instance) {
        const std::string file = slot.pathOverride.empty()
                                     ? FileUtils::getInstance()->getWritablePath() + "store.sqlite"
                                     : slot.pathOverride;
        slot.instance = std::make_unique<KeyValueStore>(file);
    }
    return slot.instance.get();
}

void KeyValueStore::reset()
{
    auto& slot = storeSlot();
    slot.instance.reset();
    slot.pathOverride.clear();
}

void KeyValueStore::setPath(const std::string& file)
{
    auto& slot = storeSlot();
    // Closing writes what is queued to the old file. Pointers from an earlier getInstance() are
    // invalid afterwards.
    slot.instance.reset();
    slot.pathOverride = file;
}

// Only damage (or a link in its place) moves the file aside: a locked or unwritable store is left
// alone for the next run, and a lock is said.
KeyValueStore::KeyValueStore(const std::string& file) : _impl(std::make_unique<Impl>())
{
    if (removeLinks(file)) moveAside(file);
    int rc = _impl->open(file);
    if (isDamage(rc)) {
        moveAside(file);
        rc = _impl->open(file);
    }
    _impl->persistent = rc == SQLITE_OK;
    if (isLocked(rc)) SaveReport::say(file + " is locked by another program: settings are kept for this run only");
    if (!_impl->persistent) {
        _impl->open(":memory:");
    }
}

KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback)
{
    const sqlite3_value* v = _impl->find(key);
    if (v == nullptr) {
        return fallback;
    }
    auto* value = const_cast<sqlite3_value*>(v);
    // Fetched before the size, because this call may convert the value: a stored integer 42
    // becomes the two bytes "42".
    const auto* text = static_cast<const char*>(sqlite3_value_blob(value));
    return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_value_bytes(value)));
}

int KeyValueStore::getInteger(const std::string& key, int fallback)
{
    const sqlite3_value* v = _impl->find(key);
    if (v == nullptr) {
        return fallback;
    }
    // Clamped and not wrapped: with a 32-bit int, a stored 5000000000 reads as 2147483647. Text
    // converts as in SQLite, so "12abc" gives 12 and "abc" gives 0, not the fallback.
    return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_value_int64(const_cast<sqlite3_value*>(v)),
                                                      std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

bool KeyValueStore::getBool(const std::string& key, bool fallback)
{
    const sqlite3_value* v = _impl->find(key);
    // Goes through an integer, so a stored 0.5 or the text "true" reads as false.
    return v == nullptr ? fallback : sqlite3_value_int64(const_cast<sqlite3_value*>(v)) != 0;
}

float KeyValueStore::getFloat(const std::string& key, float fallback)
{
    return static_cast<float>(getDouble(key, fallback));
}

double KeyValueStore::getDouble(const std::string& key, double fallback)
{
    const sqlite3_value* v = _impl->find(key);
    return v == nullptr ? fallback : sqlite3_value_double(const_cast<sqlite3_value*>(v));
}

void KeyValueStore::setString(const std::string& key, const std::string& value)
{
    _impl->put(key, _impl->make([&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }));
}

void KeyValueStore::setInteger(const std::string& key, int value)
{
    _impl->put(key, _impl->make([&](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, value); }));
}

void KeyValueStore::setBool(const std::string& key, bool value) { setInteger(key, value ? 1 : 0); }

// Widening to double is exact, so getFloat returns the same number.
void KeyValueStore::setFloat(const std::string& key, float value) { setDouble(key, value); }

void KeyValueStore::setDouble(const std::string& key, double value)
{
    _impl->put(key, _impl->make([&](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, value); }));
}

void KeyValueStore::deleteKey(const std::string& key) { _impl->erase(key); }

bool KeyValueStore::commit() { return _impl->commit(); }

void KeyValueStore::flush()
{
    _impl->commit();
    if (_impl->db != nullptr) {
        // After the commit, so the log being folded in and cut to zero length includes the newest
        // batch.
        sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

bool KeyValueStore::isPersistent() const { return _impl->persistent; }

} // namespace eng
