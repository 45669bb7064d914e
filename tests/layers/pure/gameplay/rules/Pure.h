#pragma once
#include "engine/base/Ref.h"
#include "gameplay/rules/Board.h"
