#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

// FadeOut: fades the target from its opacity when started to fully transparent.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace eng
