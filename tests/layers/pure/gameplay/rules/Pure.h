#pragma once
#include "gameplay/rules/Board.h"
#include "engine/base/Ref.h"
