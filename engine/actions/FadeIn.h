#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

// FadeIn: fades the target from its opacity when started to fully opaque.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace eng
