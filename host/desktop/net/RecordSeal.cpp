/*
 * Signs records and checks who signed them. seal() and isFrom() both sign or verify the output of
 * signedBytes(), so a change to its layout breaks records exchanged with clients that use the old
 * one. Match and sender are signed but not appended; the receiver passes them to isFrom().
 */
#include "host/desktop/net/RecordSeal.h"
#include "host/desktop/net/PeerKey.h"

namespace {

// Gives MATCH.SENDER.body. While neither id holds a dot, different inputs cannot run together into
// the same bytes.
std::vector<std::uint8_t> signedBytes(const std::string& match, const std::string& sender,
                                      const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out(match.begin(), match.end());
    out.push_back('.');
    out.insert(out.end(), sender.begin(), sender.end());
    out.push_back('.');
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace

std::vector<std::uint8_t> RecordSeal::seal(const PeerKey& key, const std::string& match,
                                           const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out = body;
    const std::vector<std::uint8_t> signature = key.sign(signedBytes(match, key.id(), body));
    out.insert(out.end(), signature.begin(), signature.end());
    return out;
}

std::optional<RecordSeal> RecordSeal::split(const std::vector<std::uint8_t>& data)
{
    if (data.size() < PeerKey::kSignatureSize) return std::nullopt;
    // 100 bytes split into 36 of body and 64 of signature; exactly 64 give an empty body.
    const auto cut = data.end() - static_cast<std::ptrdiff_t>(PeerKey::kSignatureSize);
    return RecordSeal{{data.begin(), cut}, {cut, data.end()}};
}

bool RecordSeal::isFrom(const std::vector<std::uint8_t>& publicKey, const std::string& match,
                        const std::string& sender) const
{
    // A valid signature alone would only prove that some key signed, so the key must first hash to
    // the sender's id.
    return PeerKey::idOf(publicKey) == sender &&
           PeerKey::verify(publicKey, signedBytes(match, sender, body), signature);
}
