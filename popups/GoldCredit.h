#pragma once

// Adds gold to the profile (saved at once), stopping at the int range instead of wrapping:
// hosts and rewards may hand over any amount.
void creditGold(int amount);
