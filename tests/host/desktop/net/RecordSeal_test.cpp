/*
 * Checks that a sealed record shows who sent it and for which match. Sealing signs a body with a
 * PeerKey, and split only takes the parts away from each other, so a forged record still splits.
 * The decision falls in isFrom, where public key, match and sender id must all fit.
 */
#include "host/desktop/net/RecordSeal.h"
#include <gtest/gtest.h>
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/PeerKey.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
const Bytes kBody{2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 9};
} // namespace

TEST(RecordSeal, OnlyTheKeyOfTheSendersIdOpensItsRecordsOfThatMatch)
{
    const PeerKey ana, mallory;
    EXPECT_TRUE(isPeerId(ana.id()));
    EXPECT_EQ(PeerKey::idOf(ana.publicKey()), ana.id());
    EXPECT_NE(ana.id(), mallory.id());

    const std::string match = makePeerId(), other = makePeerId();
    const auto sealed = RecordSeal::split(RecordSeal::seal(ana, match, kBody));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->body, kBody);
    EXPECT_TRUE(sealed->isFrom(ana.publicKey(), match, ana.id()));
    EXPECT_FALSE(sealed->isFrom(ana.publicKey(), other, ana.id())) << "replayed into another match";
    EXPECT_FALSE(sealed->isFrom(mallory.publicKey(), match, ana.id())) << "a key that is not the id's";
    EXPECT_FALSE(sealed->isFrom(mallory.publicKey(), match, mallory.id())) << "passed off under another sender";

    // Mallory signs under Ana's name with its own key, or changes one byte of Ana's record.
    const Bytes forged = RecordSeal::seal(mallory, match, kBody);
    EXPECT_FALSE(RecordSeal::split(forged)->isFrom(ana.publicKey(), match, ana.id()));
    Bytes changed = RecordSeal::seal(ana, match, kBody);
    // Flipping one bit changes the byte whatever it held, so the record surely differs from the
    // signed one.
    changed[14] ^= 1;
    EXPECT_FALSE(RecordSeal::split(changed)->isFrom(ana.publicKey(), match, ana.id()));

    // One byte short of a signature, there is nothing to split.
    EXPECT_FALSE(RecordSeal::split(Bytes(PeerKey::kSignatureSize - 1, 0)));
    EXPECT_EQ(PeerKey::idOf(Bytes(5, 0)), "");
    EXPECT_FALSE(PeerKey::verify(Bytes(5, 0), kBody, Bytes(PeerKey::kSignatureSize, 0)));
}
