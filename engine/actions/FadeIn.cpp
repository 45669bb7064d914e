/*
 * Creates FadeIn actions and copies them by duration and tag, without any running state.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<Action> FadeIn::clone() const
{
    RefPtr<FadeIn> a = create(_duration);
    a->setTag(_tag);
    return a;
}

} // namespace eng
