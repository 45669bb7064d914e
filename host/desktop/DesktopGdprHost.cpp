/*
 * Settles the country once at construction and leaves GdprBridge only if this host is still the
 * installed one.
 */
#include "host/desktop/DesktopGdprHost.h"
#include "core/bridge/GdprBridge.h"
#include "host/desktop/DeviceLocale.h"

DesktopGdprHost::DesktopGdprHost(const std::string& country)
    : _country(DeviceLocale::fromEnvironment({}, country).country)
{}

DesktopGdprHost::~DesktopGdprHost() { uninstall(); }

void DesktopGdprHost::install() { GdprBridge::setHost(this); }

void DesktopGdprHost::uninstall()
{
    if (GdprBridge::getHost() == this) GdprBridge::setHost(nullptr);
}
