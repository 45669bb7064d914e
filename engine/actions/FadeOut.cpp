/*
 * Creates FadeOut actions and copies them by duration and tag, without any running state.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

RefPtr<Action> FadeOut::clone() const
{
    RefPtr<FadeOut> a = create(_duration);
    a->setTag(_tag);
    return a;
}

} // namespace eng
