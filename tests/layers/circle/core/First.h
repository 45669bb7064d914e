#pragma once
// Half of a circle: First includes Second, whose source includes First.
#include "core/Second.h"
