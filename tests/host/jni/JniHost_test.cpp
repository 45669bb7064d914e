// Both directions of the JNI boundary against a real JVM: the Java test host class records what
// the game sends, and the game's native methods are called as Java would call them.
#include <gtest/gtest.h>
#include <array>
#include <filesystem>
#include <functional>
#include <jni.h>
#include <string>
#include <vector>
#include "TestJvm.h"
#include "core/GameManager.h"
#include "core/MultiData.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "support/ProfileSandbox.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
// Global reference to the Java test class, shared by all tests of the suite; null when the JVM or
// the class could not be had, which SetUp reports.
jclass g_host = nullptr;

// Every Java call is followed by this, so -Xcheck:jni sees each exception checked.
bool javaThrew()
{
    if (!g_env->ExceptionCheck()) return false;
    g_env->ExceptionDescribe();
    // Must happen before the next JNI call, as most are not allowed while an exception is pending.
    g_env->ExceptionClear();
    return true;
}

// Takes over the local reference and deletes it, so the caller must not use text afterwards. A
// null string reads as a marker text, which makes it visible in a failed comparison.
std::string readAscii(JNIEnv* env, jstring text)
{
    if (text == nullptr) return "<null>";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return out;
}

// Starts the JVM and loads the game library once, then gives each test an empty record of sent
// calls. The call helpers look up a static Java method by name and signature and fail the test if
// it throws.
class JniHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A set g_vm means an earlier run of this function already did the work.
        if (g_vm != nullptr) return;
        g_env = attachTestJvm(g_vm);
        if (g_env == nullptr) return;
        jclass local = g_env->FindClass("com/vantelo/utils/JNIManager");
        if (javaThrew() || local == nullptr) return;
        // A local reference is tied to the native frame and thread, so a global one is made for
        // use across tests.
        g_host = static_cast<jclass>(g_env->NewGlobalRef(local));
        g_env->DeleteLocalRef(local);
        jstring path = g_env->NewStringUTF(TESS_JNI_LIBRARY);
        // Loading runs JNI_OnLoad, which installs the host that SetUp looks for. It has to follow
        // the setting of g_host, through which callVoid makes its calls.
        callVoid("load", "(Ljava/lang/String;)V", path);
        g_env->DeleteLocalRef(path);
    }

    void SetUp() override
    {
        ASSERT_NE(g_host, nullptr) << "JVM or test host class not available";
        ASSERT_FALSE(g_env->ExceptionCheck());
        ASSERT_NE(HostBridge::getInstance()->getHost(), nullptr) << "JNI_OnLoad did not install the host";
        // Throws away calls recorded before this test, so that later reads hold only its own.
        takeSent();
    }

    // The tests share one process, so a Director made by one must not reach the next.
    void TearDown() override { eng::Director::destroyInstance(); }

    static jmethodID method(const char* name, const char* signature)
    {
        return g_env->GetStaticMethodID(g_host, name, signature);
    }

    // The arguments go through C varargs, where the compiler does not compare them with the
    // signature. Each must already have the exact JNI type, which is why callers write jint{code}.
    template <class... Args>
    static void callVoid(const char* name, const char* signature, Args... args)
    {
        g_env->CallStaticVoidMethod(g_host, method(name, signature), args...);
        EXPECT_FALSE(javaThrew());
    }

    template <class... Args>
    static jint callInt(const char* name, const char* signature, Args... args)
    {
        const jint result = g_env->CallStaticIntMethod(g_host, method(name, signature), args...);
        EXPECT_FALSE(javaThrew());
        return result;
    }

    template <class... Args>
    static std::string callText(const char* name, const char* signature, Args... args)
    {
        // The reference is read only after the exception check, and readAscii frees it.
        jobject result = g_env->CallStaticObjectMethod(g_host, method(name, signature), args...);
        EXPECT_FALSE(javaThrew());
        return readAscii(g_env, static_cast<jstring>(result));
    }

    static std::string takeSent() { return callText("takeSent", "()Ljava/lang/String;"); }

    // Returns a new local reference that the caller has to delete.
    static jbyteArray bytes(const std::vector<std::uint8_t>& data)
    {
        jbyteArray array = g_env->NewByteArray(static_cast<jsize>(data.size()));
        g_env->SetByteArrayRegion(array, 0, static_cast<jsize>(data.size()),
                                  reinterpret_cast<const jbyte*>(data.data()));
        return array;
    }

    static void receiveByte(int code, const std::vector<std::uint8_t>& data)
    {
        jbyteArray array = bytes(data);
        callVoid("receiveByte", "(I[B)V", jint{code}, array);
        g_env->DeleteLocalRef(array);
    }

    static void receiveChar(int code, const std::u16string& text)
    {
        // NewString takes UTF-16, so a character outside the BMP passes as its surrogate pair.
        // NewStringUTF would want modified UTF-8 instead.
        jstring s = g_env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
        callVoid("receiveChar", "(ILjava/lang/String;)V", jint{code}, s);
        g_env->DeleteLocalRef(s);
    }

    static void gameStart(bool first, const std::vector<std::uint8_t>& b)
    {
        // The first array is always 16 zeros; the tests vary only the second, from which the
        // opponent's country is read.
        jbyteArray arrayA = bytes(std::vector<std::uint8_t>(16, 0)), arrayB = bytes(b);
        callVoid("gameStart", "(Z[B[B)V", first ? JNI_TRUE : JNI_FALSE, arrayA, arrayB);
        g_env->DeleteLocalRef(arrayA);
        g_env->DeleteLocalRef(arrayB);
    }

    ProfileSandbox _sandbox;
    // Initialised from _sandbox, so it must stay declared after it.
    const std::filesystem::path _dir = _sandbox.path();
};

TEST_F(JniHostTest, EveryRequestFormReachesItsJavaMethodWithItsArguments)
{
    // The value 300 is 1 * 256 + 44, which gives the bytes 3 0 0 1 44 expected below.
    const auto attack = MULTI_DATA::make(3, 300).toBytes();
    // The other 14 bytes are zero; K and R appear as 75 and 82 in the recorded text.
    std::array<std::uint8_t, 16> info{'K', 'R'};
    struct Case {
        std::function<void()> send;
        std::string recorded;
    };
    HostBridge* bridge = HostBridge::getInstance();
    // The Java side records the message code first, then the arguments: texts in quotes, byte
    // arrays with their length in brackets. Each row uses another argument list and so another
    // Java signature.
    const std::vector<Case> cases{
        {[&] { bridge->send(MSG_AD_BANNER_SHOW); }, "49"},
        {[&] { bridge->send(MSG_PURCHASE, 3); }, "36 3"},
        {[&] { bridge->send(MSG_SCREEN, std::string("MAIN")); }, "38 \"MAIN\""},
        {[&] { bridge->send(MSG_SUBMIT_SCORE, std::string("board"), 1234); }, "34 \"board\" 1234"},
        {[&] { bridge->send(MSG_STEP_ACHIEVEMENT, std::string("ach"), 7, 500); }, "33 \"ach\" 7 500"},
        {[&] { bridge->send(MSG_MULTI_DATA, attack.data(), 5); }, "3 bytes[5] 3 0 0 1 44"},
        {[&] { bridge->send(MSG_MULTI_QUICK, 0, info.data(), 16); }, "8 0 bytes[16] 75 82 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        c.send();
        EXPECT_FALSE(g_env->ExceptionCheck());
        // Reading also empties the record, so the next row starts clean.
        EXPECT_EQ(takeSent(), c.recorded);
    }
}

TEST_F(JniHostTest, MissingOrThrowingHostMethodsAreNoOps)
{
    HostBridge* bridge = HostBridge::getInstance();
    bridge->send(MSG_SCREEN, std::string("a"), std::string("b"), std::string("c")); // no such Java method
    bridge->send(99, 1);                                                            // the Java method throws
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(takeSent(), "");
    EXPECT_EQ(bridge->getNational(), ""); // no getNational in the test host
    // The empty answer of the bridge turns into this text one level up.
    EXPECT_EQ(GameManager::getInstance()->getMyNational(), "none");

    // A normal send after the failures shows that they left nothing behind that blocks later
    // calls.
    bridge->send(MSG_SHARE);
    EXPECT_EQ(takeSent(), "28");
}

TEST_F(JniHostTest, GettersReturnTheHostsTexts)
{
    HostBridge* bridge = HostBridge::getInstance();
    EXPECT_EQ(bridge->getAppName(), "tessaroo");
    EXPECT_EQ(bridge->getVersionName(), "1.2.3");
    EXPECT_EQ(GameManager::getInstance()->getMyLanguage(), "ko");
}

TEST_F(JniHostTest, TextsCrossAsUnicodeBothWays)
{
    // Hangul, an emoji outside the BMP, and a byte that is not UTF-8.
    HostBridge::getInstance()->send(MSG_SCREEN, std::string("\xEA\xB0\x80\xF0\x9F\x98\x80\xFF"));
    // The text is fetched as a Java object and taken apart by Java itself, so no conversion on the
    // test's side can hide a wrong one.
    jfieldID lastText = g_env->GetStaticFieldID(g_host, "lastText", "Ljava/lang/String;");
    jobject text = g_env->GetStaticObjectField(g_host, lastText);
    // The third code point is U+FFFD, the replacement character, standing where the byte 0xFF was.
    EXPECT_EQ(callText("codePoints", "(Ljava/lang/String;)Ljava/lang/String;", text), "ac00 1f600 fffd");
    g_env->DeleteLocalRef(text);

    // The emoji arrives as two UTF-16 units and must become one four-byte UTF-8 sequence, not two
    // three-byte ones.
    receiveChar(MSG_ENEMY_NAME, u"\uAC00\U0001F600");
    EXPECT_EQ(GameManager::getInstance()->getEnemyName(), "\xEA\xB0\x80\xF0\x9F\x98\x80");
}

TEST_F(JniHostTest, AttackRecordsAreQueuedAndShortOnesIgnored)
{
    GameManager* game = GameManager::getInstance();
    receiveByte(MSG_MULTI_DATA, {3, 0, 0});       // would read past its end
    receiveByte(MSG_MULTI_WIN, {3, 0, 0, 1, 44}); // not a data code
    // Checked before the good record is sent, so that the count of 1 below can only come from that
    // one.
    EXPECT_EQ(game->getMultiDataCount(), 0u);

    receiveByte(MSG_MULTI_DATA, {3, 0, 0, 1, 44});
    ASSERT_EQ(game->getMultiDataCount(), 1u);
    const MULTI_DATA record = game->getMultiData();
    EXPECT_EQ(record.type, 3);
    EXPECT_EQ(record.getValue(), 300);
}

TEST_F(JniHostTest, CloudLoadAppliesTheProfileAndSendsItBack)
{
    receiveChar(MSG_CLOUD_LOAD, u"{\"version\": 5, \"gold\": 777}");
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), 777);
    const std::string sent = takeSent();
    // A search from the end limited to position 0 tests whether the text starts with code 16 and a
    // quoted string.
    EXPECT_EQ(sent.rfind("16 \"", 0), 0u) << sent;
    EXPECT_NE(sent.find("777"), std::string::npos) << sent;
    // Writes the profile to the sandbox directory, where the next line looks for the file.
    EXPECT_TRUE(PlayerInfo::getInstance()->commitSave());
    EXPECT_TRUE(std::filesystem::exists(_dir / "player"));
}

TEST_F(JniHostTest, GameStartStoresTheOpponentsCountryAndEntersVersus)
{
    GameManager* game = GameManager::getInstance();
    std::vector<std::uint8_t> info(16, 0);
    // The country sits in the first two bytes of the info; all zeros, as in the second start, read
    // as none.
    info[0] = 'K';
    info[1] = 'R';
    gameStart(true, info);
    EXPECT_EQ(game->getEnemyNational(), "KR");
    EXPECT_TRUE(game->isCorrectMode(4));
    EXPECT_TRUE(game->isMyFirst());

    // A second start must replace the country and the turn order of the first.
    gameStart(false, std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(game->getEnemyNational(), "none");
    EXPECT_FALSE(game->isMyFirst());
}

TEST_F(JniHostTest, NativeGettersAndIntAnswers)
{
    PlayerInfo::getInstance()->setWinCount(4);
    PlayerInfo::getInstance()->setLevel(12);
    // Drops whatever the setters sent to the host.
    takeSent();
    EXPECT_EQ(callInt("getWinCount", "()I"), 4);
    EXPECT_EQ(callInt("getMapLevel", "()I"), 12);
    EXPECT_EQ(callInt("getMode", "()I"), 0);
    jstring key = g_env->NewStringUTF("NO_SUCH_KEY");
    // An unknown key gives this fixed text, not a null string.
    EXPECT_EQ(callText("getStr", "(Ljava/lang/String;)Ljava/lang/String;", key), "Text Load Fail");
    g_env->DeleteLocalRef(key);

    callVoid("receiveInt", "(II)V", jint{MSG_PURCHASE}, jint{5});
    // This is the total and not the gain, so the check also depends on the gold the profile starts
    // with.
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), 15000);
}

} // namespace
