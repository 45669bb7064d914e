#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/io/FileUtils.h"

namespace eng {

namespace {

struct StoreSlot {
    std::unique_ptr<KeyValueStore> instance;
    std::string pathOverride;
};

StoreSlot& storeSlot() {
    static StoreSlot slot;
    return slot;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool isDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

// A damaged store is kept for inspection, with its log, and never opened again.
void moveAside(const std::string& file) {
    std::rename(file.c_str(), (file + ".damaged").c_str());
    std::rename((file + "-wal").c_str(), (file + ".damaged-wal").c_str());
    std::remove((file + "-shm").c_str());
}

} // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    Statement select;
    Statement upsert;
    Statement remove;
    bool persistent = false;

    ~Impl() { close(); }

    void close() {
        select.reset();
        upsert.reset();
        remove.reset();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    int prepare(const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        out.reset(statement);
        return rc;
    }

    // quick_check reads every page, so damage past the header is found here and not mid-game.
    int checkIntegrity() {
        Statement check;
        int rc = prepare("PRAGMA quick_check", check);
        if (rc != SQLITE_OK) {
            return rc;
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            return rc;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        return verdict != nullptr && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    int open(const std::string& file) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)";
        if (rc == SQLITE_OK) {
            rc = checkIntegrity();
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = prepareStatements();
        }
        if (rc != SQLITE_OK) {
            close();
        }
        return rc;
    }

    int prepareStatements() {
        int rc = prepare("SELECT value FROM kv WHERE key = ?1", select);
        if (rc == SQLITE_OK) {
            rc = prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                upsert);
        }
        if (rc == SQLITE_OK) {
            rc = prepare("DELETE FROM kv WHERE key = ?1", remove);
        }
        return rc;
    }

    // Binds the key as ?1, hands the statement to body, then readies it for the next call.
    template <typename Body>
    void withKey(const Statement& statement, const std::string& key, Body body) {
        if (!statement) {
            return;
        }
        sqlite3_stmt* s = statement.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        body(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    template <typename Bind>
    void write(const Statement& statement, const std::string& key, Bind bindValue) {
        withKey(statement, key, [&](sqlite3_stmt* s) {
            bindValue(s);
            sqlite3_step(s);
        });
    }

    template <typename T, typename Read>
    T read(const std::string& key, T fallback, Read readColumn) {
        T result = fallback;
        withKey(select, key, [&](sqlite3_stmt* s) {
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
                result = readColumn(s);
            }
        });
        return result;
    }
};

KeyValueStore* KeyValueStore::getInstance() {
    auto& slot = storeSlot();
    if (!slot.instance) {
        const std::string file = slot.pathOverride.empty()
            ? FileUtils::getInstance()->getWritablePath() + "store.sqlite"
            : slot.pathOverride;
        slot.instance = std::make_unique<KeyValueStore>(file);
    }
    return slot.instance.get();
}

void KeyValueStore::reset() {
    auto& slot = storeSlot();
    slot.instance.reset();
    slot.pathOverride.clear();
}

void KeyValueStore::setPath(const std::string& file) {
    auto& slot = storeSlot();
    slot.instance.reset();
    slot.pathOverride = file;
}

// Only damage moves the file aside: a locked or unwritable store is left alone for the next run.
KeyValueStore::KeyValueStore(const std::string& file) : impl_(std::make_unique<Impl>()) {
    int rc = impl_->open(file);
    if (isDamage(rc)) {
        moveAside(file);
        rc = impl_->open(file);
    }
    impl_->persistent = rc == SQLITE_OK;
    if (!impl_->persistent) {
        impl_->open(":memory:");
    }
}

KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) {
    return impl_->read(key, fallback, [](sqlite3_stmt* s) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 0));
        return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    });
}

int KeyValueStore::getInteger(const std::string& key, int fallback) {
    return impl_->read(key, fallback, [](sqlite3_stmt* s) {
        const auto value = sqlite3_column_int64(s, 0);
        return static_cast<int>(std::clamp<sqlite3_int64>(
            value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    });
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) {
    return impl_->read(key, fallback, [](sqlite3_stmt* s) { return sqlite3_column_int64(s, 0) != 0; });
}

float KeyValueStore::getFloat(const std::string& key, float fallback) {
    return static_cast<float>(getDouble(key, fallback));
}

double KeyValueStore::getDouble(const std::string& key, double fallback) {
    return impl_->read(key, fallback, [](sqlite3_stmt* s) { return sqlite3_column_double(s, 0); });
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    impl_->write(impl_->upsert, key, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    impl_->write(impl_->upsert, key, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

void KeyValueStore::setBool(const std::string& key, bool value) { setInteger(key, value ? 1 : 0); }

void KeyValueStore::setFloat(const std::string& key, float value) { setDouble(key, value); }

void KeyValueStore::setDouble(const std::string& key, double value) {
    impl_->write(impl_->upsert, key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

void KeyValueStore::deleteKey(const std::string& key) {
    impl_->write(impl_->remove, key, [](sqlite3_stmt*) {});
}

void KeyValueStore::flush() {
    if (impl_->db != nullptr) {
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

bool KeyValueStore::isPersistent() const { return impl_->persistent; }

} // namespace eng
