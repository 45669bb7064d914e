#pragma once
#include <optional>
#include <string>

// Subjects between a player and the game service. Every subject a player uses carries its own
// id, so a permission can scope a player to them:
//   PREFIX.svc.PLAYER.ticket        request: search for a match (reply: one status byte)
//   PREFIX.svc.PLAYER.cancel        request: stop searching
//   PREFIX.svc.PLAYER.rec.MATCH     the player's records and heartbeats in a match
//   PREFIX.to.PLAYER                everything the service says to the player
//   PREFIX.signup                   request of a guest: the player's credentials for its key
// PLAYER and MATCH are PeerIds; the parser accepts only these shapes with well-formed ids.
struct ServiceSubject {
    enum class Verb { Ticket, Cancel, Record };
    std::string player;
    Verb verb = Verb::Ticket;
    std::string match; // Record only
};

std::string ticketSubject(const std::string& prefix, const std::string& player);
std::string cancelSubject(const std::string& prefix, const std::string& player);
std::string recordSubject(const std::string& prefix, const std::string& player, const std::string& match);
std::string playerInbox(const std::string& prefix, const std::string& player);
std::string signupSubject(const std::string& prefix);
// What the service listens to: every player's tickets and cancels, and every match record.
std::string requestWildcard(const std::string& prefix);
std::string recordWildcard(const std::string& prefix);
std::optional<ServiceSubject> parseServiceSubject(const std::string& prefix, const std::string& subject);
