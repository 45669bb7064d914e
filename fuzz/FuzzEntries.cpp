/*
 * Pairs each fuzz body with its corpus folder name in one table, built on the first call and
 * shared by reference; code that loops over the table reaches a body only through its row here.
 */
#include "fuzz/FuzzEntries.h"

namespace fuzz {

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all = {
        {"level_file", levelFile},
        {"tables", tables},
        {"text_table", textTable},
        {"profile_text", profileText},
        {"profile_file", profileFile},
        {"suspend", suspendFile},
        {"plist", plist},
        {"host_message", hostMessage},
        {"script", script},
        {"host_command", hostCommand},
        {"more_document", moreDocument},
        {"cross_feed", crossFeed},
    };
    return all;
}

} // namespace fuzz
