#include "tools/soak/SoakSession.h"
#include <gtest/gtest.h>
#include <csignal>

// A program that takes a line and never answers is a hang: the line fails once the limit has
// passed and the program is killed, instead of the driver waiting for ever.
TEST(SoakSession, AProgramThatNeverAnswersIsKilled)
{
    SoakSession session("/bin/sh", {"-c", "exec sleep 120"}, "/tmp", 1);
    ASSERT_TRUE(session.isRunning());
    EXPECT_FALSE(session.wait(1));
    EXPECT_FALSE(session.isRunning());
    EXPECT_NE(session.lastError().find("no answer within 1 s"), std::string::npos) << session.lastError();
    EXPECT_NE(session.lastError().find("(at \"wait 1\")"), std::string::npos) << session.lastError();
    EXPECT_EQ(session.finish(), 128 + SIGKILL);
}
