#pragma once

// Adds the game parts of stage and classic games (suspend files, stage missions, classic coins,
// items and their rescue offer, the deal record) to GamePartRegistry, in the order a screen consults them. The program
// calls it once at start-up; tests call it after GamePartRegistry::reset().
void registerGameParts();
