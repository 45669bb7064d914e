/*
 * Pays the day's login reward while the popup is being built, then draws the seven-day cycle
 * around it. init gives up when nothing is due; otherwise collect stamps the day, advances the
 * count, pays and returns the cycle index, which drawCycle needs to mark the days. Days are
 * compared as stamps, and turned into real day numbers where the distance between two of them
 * matters. Closing the popup changes nothing in the profile.
 */
#include "popups/AttendancePopup.h"
#include <chrono>
#include <climits>
#include <string>
#include "core/GameClock.h"
#include "core/PlayerInfo.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "popups/DialogFrame.h"
#include "popups/GoldCredit.h"

namespace {

// Within a day's tile the marker covers the day image and the check lies over the marker.
constexpr int kDayZ = 10;
constexpr int kMarkerZ = 14;
constexpr int kCheckZ = 15;
constexpr int kLastDay = AttendancePopup::kCycleDays - 1;
const eng::Size kPanelSize{700, 700};
// Indexed by cycle day from 0: four tiles in the upper row, three in the lower.
constexpr std::array<eng::Vec2, AttendancePopup::kCycleDays> kDayPositions{{
    {105, 760},
    {275, 760},
    {445, 760},
    {615, 760},
    {105, 560},
    {275, 560},
    {535, 560},
}};

PlayerInfo* player() { return PlayerInfo::getInstance(); }

// The returned pointer is borrowed: the parent keeps the image alive once the local reference is
// gone.
eng::Sprite* addImage(eng::Node* parent, const std::string& path, eng::Vec2 position, int zOrder)
{
    eng::RefPtr<eng::Sprite> image = eng::Sprite::create(path);
    image->setPosition(position);
    parent->addChild(image, zOrder);
    return image;
}

} // namespace

int AttendancePopup::dayStamp(std::time_t when)
{
    std::tm local{};
    // localtime_r returns null when the year does not fit in a tm.
    if (localtime_r(&when, &local) == nullptr) return kNoDay;
    // 1 March 2024 gives 124 * 10000 + 60 = 1240060. Later days give larger stamps, so plain
    // comparison orders them. The product is taken in long long because a far-off year would
    // overflow an int.
    const long long stamp = static_cast<long long>(local.tm_year) * 10000 + local.tm_yday;
    return stamp < 0 || stamp > INT_MAX ? kNoDay : static_cast<int>(stamp);
}

int AttendancePopup::todayStamp() { return dayStamp(GameClock::now()); }

// Stamps jump at the new year, so subtracting them does not count days: 31 December 2023 is
// 1231364 and 1 January 2024 is 1240000, 8636 apart for one day. Counting from 1 January of the
// stamp's year gives the true distance.
long long AttendancePopup::dayNumber(int stamp)
{
    using namespace std::chrono;
    const sys_days newYear = year(1900 + stamp / 10000) / January / 1;
    return newYear.time_since_epoch().count() + stamp % 10000;
}

// A day stored more than the slack after today came from a clock that was wrong then (or is
// now): the reward comes again rather than never, and today's stamp replaces it.
bool AttendancePopup::isFromWrongClock(int stored, int today)
{
    // With today at 1240060, a stored 1240067 is exactly 7 days ahead and is waited for; 1240068
    // counts as a wrong clock.
    return stored > today && dayNumber(stored) - dayNumber(today) > kClockSlackDays;
}

bool AttendancePopup::isDue()
{
    const int today = todayStamp();
    const int stored = player()->getAttendanceDay();
    // kNoDay has to be ruled out first: as -1 it would make a normal stored day look far ahead,
    // and the reward would come due on every opening. A stored day equal to today means already
    // collected.
    return today != kNoDay && (stored < today || isFromWrongClock(stored, today));
}

bool AttendancePopup::init()
{
    // Both checks come before collect, so a popup that fails to build has paid nothing.
    if (!isDue() || !VelPopup::init()) return false;
    // drawCycle compares each day with this index, so it must be set first.
    _dayIndex = collect();
    drawCycle();
    return true;
}

// Stamps today, advances the count and pays; every setter saves the profile.
int AttendancePopup::collect()
{
    PlayerInfo* p = player();
    // A stored day ahead of today gets here after isDue has judged it to be from a wrong clock;
    // the rewind puts today's stamp in its place.
    if (p->getAttendanceDay() > todayStamp()) p->rewindAttendanceDay(todayStamp());
    else p->setAttendanceDay(todayStamp());
    // The count is read before it is advanced, so it points at today's reward: 0 pays the first
    // day, and 9 gives index 2, the third day's 100 gold. A count of -1 gives 6.
    const int count = p->getAttendanceCount();
    // A damaged profile may hold a negative count; the cycle index stays in 0..6.
    const int index = ((count % kCycleDays) + kCycleDays) % kCycleDays;
    // At INT_MAX the count stays put, since adding one would overflow.
    if (count < INT_MAX) p->setAttendanceCount(count + 1);
    grant(kRewards[static_cast<size_t>(index)]);
    return index;
}

// Gold goes through creditGold, while items are added to the number the profile already holds. A
// new Gift value needs its own case here, or it pays nothing.
void AttendancePopup::grant(const Reward& reward)
{
    PlayerInfo* p = player();
    switch (reward.gift) {
    case Gift::Gold: creditGold(reward.amount); break;
    case Gift::Shuffle: p->setItemShuffle(p->getItemShuffle() + reward.amount); break;
    case Gift::Delete: p->setItemDelete(p->getItemDelete() + reward.amount); break;
    case Gift::Clear: p->setItemClear(p->getItemClear() + reward.amount); break;
    }
}

void AttendancePopup::drawCycle()
{
    DialogFrame::addDimmer(this);
    DialogFrame::addPanel(this, kPanelSize, {360, 640}, DialogFrame::kPanelZ);
    addImage(this, "res/daily/everyday.webp", {360, 920}, kDayZ);
    for (int day = 0; day < kCycleDays; ++day) {
        // Image names count from 1, the cycle index from 0.
        addImage(this, "res/daily/day" + std::to_string(day + 1) + ".webp", kDayPositions[static_cast<size_t>(day)],
                 kDayZ);
        // With index 2, days 0 and 1 get the plain check, day 2 the wipe, and days 3 to 6 stay
        // unmarked.
        if (day <= _dayIndex) markDay(day);
    }
    DialogFrame::addTagButton(*this, this, "res/popup/ok.webp", kTagOk, {360, 385}, kDayZ);
}

// Earlier days show a plain check; today's wipes in from the left.
void AttendancePopup::markDay(int index)
{
    const eng::Vec2 at = kDayPositions[static_cast<size_t>(index)];
    addImage(this, index == kLastDay ? "res/daily/itemgetbg2.webp" : "res/daily/itemgetbg1.webp", at, kMarkerZ);
    if (index < _dayIndex) {
        addImage(this, "res/daily/check.webp", at, kCheckZ);
        return;
    }
    eng::RefPtr<eng::ProgressTimer> wipe = eng::ProgressTimer::create(eng::Sprite::create("res/daily/check.webp"));
    wipe->setType(eng::ProgressTimer::Type::Bar);
    wipe->setPercentage(0);
    // The bar changes in width alone, and the midpoint at x = 0 fixes its left edge, so the check
    // is uncovered rightwards as the percentage goes from 0 to 100.
    wipe->setBarChangeRate({1, 0});
    wipe->setMidpoint({0, 0.5f});
    wipe->setPosition(at);
    wipe->runAction(eng::Sequence::create(eng::DelayTime::create(kWipeDelay).get(),
                                          eng::ProgressTo::create(kWipeSeconds, 100).get()));
    addChild(wipe, kCheckZ);
    // Borrowed: the popup's child list keeps the timer alive.
    _todayCheck = wipe;
}

// Any button or the back key just closes: the reward was paid on opening.
void AttendancePopup::callback_btn(Button*, TAG_BTN) { removeFromParent(); }
