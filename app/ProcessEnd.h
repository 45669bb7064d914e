#pragma once

// ProcessEnd: how the desktop program ends once the game's own teardown is done and its store
// is closed. What is left (the window, the GL context, the driver's threads and compiled code,
// the caches' memory) goes with the process: the system takes it back far quicker than a
// teardown one object at a time. Builds whose leak check runs at exit return instead.
int endProcess(int status);
