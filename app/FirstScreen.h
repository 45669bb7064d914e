#pragma once
#include "app/CommandLine.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

// The screen the program opens with, once the start-up has loaded the profile and registered the
// routes: the start-up's own choice (terms, consent, intro), or for a developer shortcut the
// developer screen or the game screen, past the menus. Null when building fails.
//
// A versus match is formed by the host like any other: the menu shows until the opponent's
// answer opens the game screen.
eng::RefPtr<eng::Scene> createFirstScreen(FirstScreen which, int stage);
