#pragma once
#include <functional>
#include <string>

namespace eng {

// SaveReport: says a failed save or an unusable store once, in one line, and again only after it
// worked in between, so a full disk gives one word and not one per move. Process-wide; safe from
// the writer threads. Lines go to stderr unless the program sets a sink.
class SaveReport {
public:
    using Sink = std::function<void(const std::string& line)>;
    static void setSink(Sink sink);
    // `subject` names what failed (a path); the line is said when it is not failing already.
    static void fail(const std::string& subject, const std::string& line);
    static void recover(const std::string& subject);
    // Says the line whatever came before (for what is lost for good).
    static void say(const std::string& line);
    // Test hook: forgets what failed and the sink.
    static void reset();
};

} // namespace eng
