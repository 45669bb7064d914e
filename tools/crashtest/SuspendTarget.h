#pragma once
#include <string>
#include "tools/crashtest/SaveTarget.h"

// SuspendTarget: a suspended game file ("tempstage.dat" or "tempclassic.dat") written the way the
// game screen writes it: the record's bytes, replaced atomically at the game's path. Version n
// is a record whose every field is derived from n, so a mixed file cannot pass as whole.
class SuspendTarget : public SaveTarget {
public:
    enum class Kind { Stage, Classic };

    explicit SuspendTarget(Kind kind) : _kind(kind) {}
    const char* name() const override { return _kind == Kind::Stage ? "stage" : "classic"; }
    std::string fileName() const override;
    std::int64_t openForSaving(const std::string& dir) override;
    std::int64_t saveNext() override;
    Loaded load(const std::string& dir) override;

private:
    // Empty for a version that no longer fits the record's counter.
    std::string encode(std::int64_t version) const;
    Loaded decode(const std::string& bytes) const;
    std::string path(const std::string& dir) const;

    Kind _kind;
    std::string _dir;
    std::int64_t _version = 0;
};
