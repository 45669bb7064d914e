#pragma once

// Which stage levels are guided tutorials (1, 4, 7, 13, 14, 15): they deal fixed pieces, their
// items are free and they are never suspended to file.
bool isTutorialLevel(int level);
// A stage game at a tutorial level (the profile's current level).
bool isTutorial();
