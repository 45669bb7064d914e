#pragma once
#include <array>
#include <ctime>
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

namespace eng {
class ProgressTimer;
}

// AttendancePopup: the daily login reward of a 7-day cycle. Building it collects today's reward
// into the profile (saved at once) and shows the cycle with the collected days marked and
// today's check wiping in. Owns its nodes through the tree.
class AttendancePopup : public VelPopup {
public:
    enum class Gift { Gold, Shuffle, Delete, Clear };
    struct Reward {
        Gift gift;
        int amount;
    };
    static constexpr int kCycleDays = 7;
    static constexpr std::array<Reward, kCycleDays> kRewards{{
        {Gift::Gold, 100},
        {Gift::Shuffle, 1},
        {Gift::Gold, 100},
        {Gift::Delete, 1},
        {Gift::Clear, 1},
        {Gift::Gold, 100},
        {Gift::Gold, 300},
    }};
    static constexpr int kTagOk = 33;
    static constexpr float kWipeDelay = 0.4f;
    static constexpr float kWipeSeconds = 1.0f;

    // Null when today's reward was already collected: nothing is paid twice on one day.
    static eng::RefPtr<AttendancePopup> create() { return eng::makeInitialized<AttendancePopup>(); }
    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    // The local calendar day of a time: years since 1900 * 10000 + day of the year (0..365);
    // kNoDay for a clock beyond what a stamp can hold (nothing is due then).
    static int dayStamp(std::time_t when);
    static int todayStamp();
    static constexpr int kNoDay = -1;
    // A date set back by up to a week waits for the stored day (no reward twice by moving the
    // date); a stored day further ahead came from a wrong clock and is not waited for.
    static constexpr int kClockSlackDays = 7;
    static bool isFromWrongClock(int stored, int today);
    // Today's reward is still to be collected.
    static bool isDue();

    // The cycle index (0..6) collected by this popup.
    int getDayIndex() const { return _dayIndex; }
    eng::ProgressTimer* getTodayCheck() const { return _todayCheck; }

    const char* getDescription() const override { return "AttendancePopup"; }

private:
    // Days since 1970-01-01 of a stamp.
    static long long dayNumber(int stamp);
    static int collect();
    static void grant(const Reward& reward);
    void drawCycle();
    void markDay(int index);

    int _dayIndex = 0;
    eng::ProgressTimer* _todayCheck = nullptr;
};
