/*
 * Checks that what format() writes, parse() reads back with the same token and seed, and that
 * parse() gives nothing unless both are there.
 */
#include "service/identity/Credentials.h"
#include <gtest/gtest.h>

using identity::Credentials;

TEST(Credentials, TheFileGivesItsTokenAndSeedBack)
{
    const Credentials creds{"eyJhbGc.eyJzdWIi.c2ln", "SUAOQ3BXOKEJD"};
    const std::optional<Credentials> back = Credentials::parse(creds.format());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->jwt, creds.jwt);
    EXPECT_EQ(back->seed, creds.seed);

    std::string crlf;
    // Turns each line end into CRLF, as a Windows editor may save it; no carriage return may end
    // up in the seed.
    for (const char c : creds.format()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(Credentials::parse(crlf));
    EXPECT_EQ(Credentials::parse(crlf)->seed, creds.seed);
}

TEST(Credentials, AFileWithoutBothPartsIsRefused)
{
    const std::string full = Credentials{"eyJ.eyJ.c2ln", "SUAB"}.format();
    const std::string noSeed = full.substr(0, full.find("-----BEGIN USER NKEY SEED"));
    // Both token markers are present with nothing between them, so finding the markers is not
    // enough.
    const std::string emptyJwt =
        "-----BEGIN NATS USER JWT-----\n------END NATS USER JWT------\n" + full.substr(full.find("-----BEGIN USER"));
    for (const std::string& bad : {noSeed, emptyJwt, std::string(""), std::string("-----BEGIN NATS USER JWT-----")})
        EXPECT_FALSE(Credentials::parse(bad)) << bad;
}
