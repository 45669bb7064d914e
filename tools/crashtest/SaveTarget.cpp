/*
 * Maps target names to the objects that save and check each file; stage and classic share one
 * class, told apart by its kind. A new target needs its name in both functions.
 */
#include "tools/crashtest/SaveTarget.h"

#include "tools/crashtest/ProfileTarget.h"
#include "tools/crashtest/StoreTarget.h"
#include "tools/crashtest/SuspendTarget.h"

std::vector<std::string> SaveTarget::names() { return {"profile", "stage", "classic", "store"}; }

std::unique_ptr<SaveTarget> SaveTarget::create(const std::string& name)
{
    if (name == "profile") return std::make_unique<ProfileTarget>();
    if (name == "stage") return std::make_unique<SuspendTarget>(SuspendTarget::Kind::Stage);
    if (name == "classic") return std::make_unique<SuspendTarget>(SuspendTarget::Kind::Classic);
    if (name == "store") return std::make_unique<StoreTarget>();
    return nullptr;
}
