/*
 * Turns the game's versus requests into calls on the session and, once a frame, turns the
 * session's events back into the message codes the game takes. The constructor hooks deliver() to
 * the engine's scheduler; it polls the session, takes the waiting events and pushes them in order
 * through NativeEntryPoints. Each answer is logged before it reaches the game, so the log shows it
 * ahead of whatever the game does in response.
 */
#include "host/desktop/net/NetworkOpponent.h"
#include "core/bridge/Message.h"
#include "core/bridge/NativeEntryPoints.h"
#include "engine/director/Director.h"
#include "host/desktop/net/VersusSession.h"

namespace {

using Form = HostRequest::Form;
using Event = VersusSession::Event;
// 60 seconds, in the unit of the Clock event's tenths, since both go out as MSG_MULTI_CLOCK.
constexpr int kFullClock = 600; // tenths of a second
constexpr const char* kSignInFailed = "could not sign in to the versus service";

HostRequest request(int code, Form form = Form::None)
{
    HostRequest r;
    r.code = code;
    r.form = form;
    return r;
}

// The bytes 1 and 255 give "bytes 1 255"; an empty list gives just "bytes".
std::string bytesText(const std::vector<std::uint8_t>& bytes)
{
    std::string text = "bytes";
    for (std::uint8_t b : bytes) text += ' ' + std::to_string(b);
    return text;
}

} // namespace

NetworkOpponent::NetworkOpponent(NetSettings settings) : _session(std::make_unique<VersusSession>(std::move(settings)))
{
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float) { deliver(); });
}

NetworkOpponent::~NetworkOpponent()
{
    // The scheduled callback holds a bare this, so it must be taken off before the object goes.
    if (eng::Director::hasInstance()) eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void NetworkOpponent::setLog(std::function<void(const HostRequest&)> answer,
                             std::function<void(const std::string&)> line,
                             std::function<void(const std::string&)> notice)
{
    _logAnswer = std::move(answer);
    _logLine = std::move(line);
    _notice = std::move(notice);
}

bool NetworkOpponent::search(const HostRequest& request)
{
    // The first three codes share one session call, which gets the bytes but not the code. Any
    // other code returns false and leaves the session untouched.
    switch (request.code) {
    case MSG_MULTI_QUICK:
    case MSG_MULTI_FRIENDS:
    case MSG_MULTI_INVITATIONS: _session->search(request.bytes); return true;
    case MSG_MULTI_REMATCH: _session->rematch(request.bytes); return true;
    default: return false;
    }
}

void NetworkOpponent::relay(const HostRequest& request) { _session->relay(request.code, request.bytes); }

// An Int form would fall to the last branch and lose its value, so numbers go through answerInt
// instead.
void NetworkOpponent::answer(HostRequest r)
{
    if (_logAnswer) _logAnswer(r);
    if (r.form == Form::Text) NativeEntryPoints::receiveChar(r.code, r.texts[0]);
    else if (r.form == Form::Bytes)
        NativeEntryPoints::receiveByte(r.code, r.bytes.data(), static_cast<int>(r.bytes.size()));
    else NativeEntryPoints::receive(r.code);
}

void NetworkOpponent::answerInt(int code, int value)
{
    HostRequest r = request(code, Form::Int);
    r.ints[0] = value;
    if (_logAnswer) _logAnswer(r);
    NativeEntryPoints::receiveInt(code, value);
}

void NetworkOpponent::deliver()
{
    _session->poll();
    for (Event& e : _session->takeEvents()) {
        switch (e.type) {
        case Event::Type::Note:
            if (_logLine) _logLine(e.text);
            break;
        case Event::Type::Matched: {
            // The game hears of a match in a fixed order: the enemy's name, the enemy's return,
            // gameStart, then the full clock.
            HostRequest name = request(MSG_ENEMY_NAME, Form::Text);
            name.texts[0] = e.text;
            answer(name);
            answer(request(MSG_MULTI_ENEMY_BACK));
            // gameStart carries two byte arrays and bypasses answer(), so its log line is built
            // here, such as "answer gameStart 1 bytes 3 7 bytes 4".
            if (_logLine)
                _logLine(std::string("answer gameStart ") + (e.first ? "1 " : "0 ") + bytesText(e.ownInfo) + ' ' +
                         bytesText(e.enemyInfo));
            NativeEntryPoints::gameStart(e.first, e.ownInfo.data(), static_cast<int>(e.ownInfo.size()),
                                         e.enemyInfo.data(), static_cast<int>(e.enemyInfo.size()));
            // The service referees every match: its clock runs the game's from the start.
            answerInt(MSG_MULTI_CLOCK, kFullClock);
            break;
        }
        case Event::Type::Record: {
            // A record without bytes goes out as its bare code. The form is chosen before the next
            // line moves the bytes away.
            HostRequest r = request(e.code, e.bytes.empty() ? Form::None : Form::Bytes);
            r.bytes = std::move(e.bytes);
            answer(std::move(r));
            break;
        }
        case Event::Type::EnemyLeft: answer(request(MSG_MULTI_ENEMY_LEFT)); break;
        case Event::Type::Clock: answerInt(MSG_MULTI_CLOCK, e.tenths); break;
        case Event::Type::Result: answerInt(MSG_MULTI_RESULT, e.win); break;
        case Event::Type::Link: answerInt(MSG_MULTI_LINK, e.lost ? 1 : 0); break;
        case Event::Type::SignInFailed:
            // This goes to the player as a notice; the game itself gets no message.
            if (_notice) _notice(kSignInFailed);
            break;
        }
    }
}
