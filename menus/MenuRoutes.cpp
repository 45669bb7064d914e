/*
 * Keeps one replaceable builder per screen in a function-local record and runs it on request. A
 * setter overwrites its slot, and the matching create method passes that slot through build(). The
 * record is built on first use, so registration does not depend on static initialisation order.
 */
#include "menus/MenuRoutes.h"

namespace {

struct Routes {
    MenuRoutes::PopupFactory setting;
    MenuRoutes::PopupFactory google;
    MenuRoutes::PopupFactory attendance;
    MenuRoutes::SceneFactory dev;
};

Routes& routes()
{
    static Routes instance;
    return instance;
}

template <class Factory>
auto build(const Factory& factory) -> decltype(factory())
{
    // Calling an empty std::function throws std::bad_function_call, so an unset slot has to end
    // here.
    if (!factory) return nullptr;
    return factory();
}

} // namespace

void MenuRoutes::setSettingPopup(PopupFactory factory) { routes().setting = std::move(factory); }
void MenuRoutes::setGooglePopup(PopupFactory factory) { routes().google = std::move(factory); }
void MenuRoutes::setAttendancePopup(PopupFactory factory) { routes().attendance = std::move(factory); }
void MenuRoutes::setDevScene(SceneFactory factory) { routes().dev = std::move(factory); }
void MenuRoutes::reset() { routes() = Routes(); }

eng::RefPtr<eng::Node> MenuRoutes::createSettingPopup() { return build(routes().setting); }
eng::RefPtr<eng::Node> MenuRoutes::createGooglePopup() { return build(routes().google); }
eng::RefPtr<eng::Node> MenuRoutes::createAttendancePopup() { return build(routes().attendance); }
eng::RefPtr<eng::Scene> MenuRoutes::createDevScene() { return build(routes().dev); }
