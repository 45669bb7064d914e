#pragma once

// Connects the layers that may not include each other: the game screen's parts and popups, and
// the panels the menu opens. The screen routes themselves are the start-up's (AppDelegate).
// wireGame() once at start, unwireGame() before the end.
void wireGame();
void unwireGame();
