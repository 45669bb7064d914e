#pragma once

// Makes the promotion entry points reach the more-games and cross-promotion managers (once at
// start-up; again in tests). Settings the managers cannot use make a call do nothing.
void registerPromoManagers();
