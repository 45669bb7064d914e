/*
 * Builds the dotted subjects and parses those under PREFIX.svc back into player, verb and match.
 * The builders join their arguments unchecked, so callers must pass well-formed ids;
 * parseServiceSubject does check them. It reads the parts in order through one cursor that part()
 * moves along.
 */
#include "host/desktop/net/ServiceSubjects.h"
#include "host/desktop/net/PeerId.h"

namespace {

std::string svc(const std::string& prefix, const std::string& player) { return prefix + ".svc." + player; }

// The next dot-separated part of `rest` from `at`, moving `at` past it.
std::string part(const std::string& rest, std::size_t& at)
{
    // A cursor of size + 1 means used up, while size means one empty part is still to come, as
    // after the dot in "a.".
    if (at > rest.size()) return {};
    const std::size_t dot = rest.find('.', at);
    std::string p = rest.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    at = dot == std::string::npos ? rest.size() + 1 : dot + 1;
    return p;
}

} // namespace

std::string ticketSubject(const std::string& prefix, const std::string& player)
{
    return svc(prefix, player) + ".ticket";
}

std::string cancelSubject(const std::string& prefix, const std::string& player)
{
    return svc(prefix, player) + ".cancel";
}

std::string recordSubject(const std::string& prefix, const std::string& player, const std::string& match)
{
    return svc(prefix, player) + ".rec." + match;
}

std::string playerInbox(const std::string& prefix, const std::string& player) { return prefix + ".to." + player; }

std::string signupSubject(const std::string& prefix) { return prefix + ".signup"; }

// A * stands for exactly one part, so record subjects, which have one part more, do not match here
// and need recordWildcard.
std::string requestWildcard(const std::string& prefix) { return prefix + ".svc.*.*"; }

std::string recordWildcard(const std::string& prefix) { return prefix + ".svc.*.rec.*"; }

std::optional<ServiceSubject> parseServiceSubject(const std::string& prefix, const std::string& subject)
{
    const std::string head = prefix + ".svc.";
    if (subject.rfind(head, 0) != 0) return std::nullopt;
    const std::string rest = subject.substr(head.size());
    std::size_t at = 0;
    ServiceSubject s;
    s.player = part(rest, at);
    const std::string verb = part(rest, at);
    if (verb == "rec") {
        s.verb = ServiceSubject::Verb::Record;
        s.match = part(rest, at);
        if (!isPeerId(s.match)) return std::nullopt;
    } else if (verb == "ticket") {
        s.verb = ServiceSubject::Verb::Ticket;
    } else if (verb == "cancel") {
        s.verb = ServiceSubject::Verb::Cancel;
    } else {
        return std::nullopt;
    }
    // A cursor still within rest means parts are left over: "P.ticket" leaves it at 9, past its 8
    // characters, but "P.ticket.x" leaves it at 9 of 10 and is refused.
    if (at <= rest.size() || !isPeerId(s.player)) return std::nullopt;
    return s;
}
