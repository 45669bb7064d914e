/*
 * Creates the shared scale holder on first use; reset() overwrites it in place.
 */
#include "core/SafeareaManager.h"

SafeareaManager* SafeareaManager::getInstance()
{
    static SafeareaManager instance;
    return &instance;
}

void SafeareaManager::reset() { *getInstance() = SafeareaManager(); }
