#pragma once
#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include "tools/automation/BoardPlanner.h"
#include "tools/automation/DumpTree.h"
#include "tools/soak/ScreenQuery.h"
#include "tools/soak/SoakSession.h"

// SoakTour: what a restless player does, one look at the screen and one action at a time: it
// goes round the map's modes (stages, classic, versus), plays pieces where they fit, uses
// items, opens and closes every panel and popup it meets and leaves games by every way out.
// Counts what it saw and did for the report. Drives the session it is given.
class SoakTour {
public:
    // `trace`: each decision is also written there as it is taken (null: none).
    SoakTour(SoakSession& session, unsigned seed, std::ostream* trace = nullptr)
        : _session(session), _random(seed), _trace(trace)
    {}

    // False once the session ended or the tour got stuck.
    bool step();
    void report(std::ostream& out) const;
    const std::string& failure() const { return _failure; }

private:
    bool onScreen(const DumpTree& tree);
    bool onMap(const Json::Value& root);
    bool onGame(const DumpTree& tree);
    bool onGameover(const Json::Value& popup);
    bool onPause(const Json::Value& popup);
    bool onChoice(const Json::Value& popup);
    bool onTutorial(const DumpTree& tree, const Json::Value& popup);
    bool onPanel(const std::string& name, const Json::Value& popup);
    bool openStage(const Json::Value& root);
    bool dropPiece(const DumpTree& tree);
    bool guidedDrop(const DumpTree& tree, const std::array<bool, 64>& guides);
    bool useItem(const Json::Value& root);
    bool tapImage(const Json::Value& scope, const std::string& image);
    bool tapTag(const Json::Value& scope, int tag);
    bool tapRandomButton(const Json::Value& scope, const std::string& skipImage = "");
    bool chance(double p) { return std::bernoulli_distribution(p)(_random); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    void count(const std::string& what);
    bool notice(const std::string& signature);

    SoakSession& _session;
    std::mt19937 _random;
    std::ostream* _trace;
    int _goalIndex = 0;
    int _dropsThisGame = 0;
    int _dropBudget = 0;
    bool _leaving = false; // asked to leave the current game
    int _panelTaps = 0;    // taps in the current panel before it is closed
    std::string _lastSignature;
    int _sameScreen = 0;
    std::map<std::string, int> _counts;
    std::string _failure;
};
