#pragma once
#include <memory>
#include <string>
#include "engine/io/KeyValueStore.h"
#include "tools/crashtest/SaveTarget.h"

// StoreTarget: the key-value store ("store.sqlite"). Version n is one value, "n:" and a filler
// derived from n long enough to span several database pages. Owns the store it saves into.
class StoreTarget : public SaveTarget {
public:
    static constexpr const char* kKey = "crash";

    const char* name() const override { return "store"; }
    std::string fileName() const override { return "store.sqlite"; }
    std::int64_t openForSaving(const std::string& dir) override;
    std::int64_t saveNext() override;
    Loaded load(const std::string& dir) override;

    static std::string valueFor(std::int64_t version);

private:
    static Loaded parse(const std::string& value);

    std::unique_ptr<eng::KeyValueStore> _store;
    std::int64_t _version = 0;
};
