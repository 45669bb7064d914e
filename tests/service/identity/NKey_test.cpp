/*
 * Checks the base32 coding and the 16-bit checksum against known values, then the keys' text forms
 * and signatures. Keys are generated, written as text and parsed back, both under their own role
 * and under a wrong one, and damaged texts go through the seed parser and the public parser alike.
 * The last test starts from a key pair made by libsodium itself and expects the same public key
 * from its seed.
 */
#include "service/identity/NKey.h"
#include <gtest/gtest.h>
#include <sodium.h>
#include <string>
#include "service/identity/Base32.h"
#include "service/identity/Crc16.h"

using identity::NKey;
using identity::NKeyKind;

TEST(Base32, RoundTripsAndRefusesWhatIsNotCanonical)
{
    // RFC 4648's test vectors, without their padding.
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "MY"},
                                                           {"fo", "MZXQ"},
                                                           {"foo", "MZXW6"},
                                                           {"foob", "MZXW6YQ"},
                                                           {"fooba", "MZXW6YTB"},
                                                           {"foobar", "MZXW6YTBOI"}};
    for (const auto& [plain, text] : vectors) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(identity::base32::encode(bytes), text);
        EXPECT_EQ(identity::base32::decode(text), bytes) << text;
    }
    // In turn: padding, lower case, a 1 and a 0, which the alphabet lacks, spare bits that are not
    // zero, and too few bits for a byte. "MY" and "MZ" both carry 10 bits and begin with the byte
    // of "f", but MY leaves 00 over and MZ leaves 01, so accepting MZ would give one value two
    // spellings.
    for (const char* bad : {"MZXW6=", "mzxw6", "MZXW1", "MZ0", "MZ", "M"})
        EXPECT_FALSE(identity::base32::decode(bad)) << bad;
}

TEST(Crc16, IsTheXmodemCheck)
{
    const std::string check = "123456789";
    // The nine digits are the customary input for comparing CRC variants, and 0x31C3 is XMODEM's
    // answer to them.
    EXPECT_EQ(identity::crc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x31C3);
}

TEST(NKey, TextFormsStartWithTheirRoleAndGiveTheSameKeyBack)
{
    const std::tuple<NKeyKind, char, std::string> roles[] = {
        {NKeyKind::Operator, 'O', "SO"}, {NKeyKind::Account, 'A', "SA"}, {NKeyKind::User, 'U', "SU"}};
    for (const auto& [kind, letter, seedStart] : roles) {
        const NKey key = NKey::generate(kind);
        const std::string pub = key.publicText(), seed = key.seedText();
        // A public text packs 1 prefix byte, 32 key bytes and 2 checksum bytes: 280 bits, or 56
        // characters of 5 bits. A seed has 2 prefix bytes, so 288 bits, which round up to 58
        // characters.
        ASSERT_EQ(pub.size(), 56U);
        ASSERT_EQ(seed.size(), 58U);
        EXPECT_EQ(pub[0], letter);
        EXPECT_EQ(seed.substr(0, 2), seedStart);
        const std::optional<NKey> back = NKey::parseSeed(seed, kind);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->publicText(), pub);
        EXPECT_EQ(NKey::parsePublic(pub, kind), key.publicKey());
        // Picks a role that differs from the key's own in all three rounds, so both parsers must
        // refuse on the role alone.
        const NKeyKind other = kind == NKeyKind::User ? NKeyKind::Account : NKeyKind::User;
        EXPECT_FALSE(NKey::parseSeed(seed, other));
        EXPECT_FALSE(NKey::parsePublic(pub, other));
    }
}

TEST(NKey, ADamagedKeyTextIsRefused)
{
    const NKey key = NKey::generate(NKeyKind::User);
    for (std::string text : {key.publicText(), key.seedText()}) {
        std::string flipped = text;
        // The replacement is still a base32 letter and leaves the prefix and the length alone, so
        // only the checksum can give the change away.
        flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
        const std::string cut = text.substr(0, text.size() - 1);
        for (const std::string& bad : {flipped, cut, text + "A", std::string("U$") + text.substr(2)}) {
            EXPECT_FALSE(NKey::parseSeed(bad, NKeyKind::User)) << bad;
            EXPECT_FALSE(NKey::parsePublic(bad, NKeyKind::User)) << bad;
        }
    }
}

TEST(NKey, ASessionKeysSeedGivesItsOwnPublicKeyAndSignatures)
{
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure.
    ASSERT_GE(sodium_init(), 0);
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pub{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret{};
    crypto_sign_keypair(pub.data(), secret.data());
    NKey::Seed seed;
    // libsodium's secret key holds the 32-byte seed together with the public key; this takes the
    // seed out of it.
    crypto_sign_ed25519_sk_to_seed(seed.data(), secret.data());
    const NKey key = NKey::fromSeed(NKeyKind::User, seed);
    EXPECT_TRUE(std::equal(pub.begin(), pub.end(), key.publicKey().begin()));

    const std::vector<std::uint8_t> signature = key.sign("nonce");
    EXPECT_TRUE(NKey::verify(key.publicText(), "nonce", signature));
    EXPECT_FALSE(NKey::verify(key.publicText(), "nonce!", signature));
    EXPECT_FALSE(NKey::verify(NKey::generate(NKeyKind::User).publicText(), "nonce", signature));
    EXPECT_FALSE(NKey::verify("not a key", "nonce", signature));
}
