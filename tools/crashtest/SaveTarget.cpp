/*
 * Maps the target names of the command line to the objects that save and check each file.
 */
#include "tools/crashtest/SaveTarget.h"

#include "tools/crashtest/ItemTarget.h"
#include "tools/crashtest/ProfileTarget.h"
#include "tools/crashtest/StoreTarget.h"
#include "tools/crashtest/SuspendTarget.h"

// The default run takes its targets from here, in this order. Each name must also be known to
// create, or that run stops with an error at it.
std::vector<std::string> SaveTarget::names()
{
    return {"profile", "credit", "stage", "classic", "store", "shuffle", "delete"};
}

// The caller owns the new target; nothing is opened until openForSaving or load.
std::unique_ptr<SaveTarget> SaveTarget::create(const std::string& name)
{
    if (name == "profile") return std::make_unique<ProfileTarget>(ProfileTarget::Credit::Purchase);
    if (name == "credit") return std::make_unique<ProfileTarget>(ProfileTarget::Credit::RewardedVideo);
    if (name == "shuffle") return std::make_unique<ItemTarget>(ItemTarget::Kind::Shuffle);
    if (name == "delete") return std::make_unique<ItemTarget>(ItemTarget::Kind::Delete);
    if (name == "stage") return std::make_unique<SuspendTarget>(SuspendTarget::Kind::Stage);
    if (name == "classic") return std::make_unique<SuspendTarget>(SuspendTarget::Kind::Classic);
    if (name == "store") return std::make_unique<StoreTarget>();
    return nullptr;
}
