#pragma once
#include "menus/MainScene.h"
