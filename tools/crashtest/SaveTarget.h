#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// SaveTarget: one kind of file the game saves, seen from both sides of a kill: the child saves
// ever newer versions of it, the parent loads what the kill left. Each version is a whole,
// checkable state derived from its number. Owns whatever it keeps open while saving.
class SaveTarget {
public:
    enum class State { Missing, Damaged, Whole };
    struct Loaded {
        State state = State::Missing;
        std::int64_t version = 0;
        std::string detail; // why a state counts as damaged
    };

    virtual ~SaveTarget() = default;
    virtual const char* name() const = 0;
    // The file's name in the directory; "<name>.*" entries beside it are left-overs.
    virtual std::string fileName() const = 0;

    // Child side: loads what `dir` holds and returns its version (0 when nothing is there).
    virtual std::int64_t openForSaving(const std::string& dir) = 0;
    // Child side: saves the next version; returns it once the save has returned.
    virtual std::int64_t saveNext() = 0;

    // Parent side: what `dir` holds now.
    virtual Loaded load(const std::string& dir) = 0;

    static std::vector<std::string> names();
    // Null for an unknown name.
    static std::unique_ptr<SaveTarget> create(const std::string& name);
};
