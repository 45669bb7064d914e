/*
 * Credits gold to the profile; zero and negative amounts change nothing.
 */
#include "popups/GoldCredit.h"
#include <climits>
#include "core/PlayerInfo.h"

void creditGold(int amount)
{
    if (amount <= 0) return;
    PlayerInfo* player = PlayerInfo::getInstance();
    const int gold = player->getGold();
    // Compared by subtraction, since gold + amount could itself overflow before the test.
    player->setGold(gold > INT_MAX - amount ? INT_MAX : gold + amount);
}
