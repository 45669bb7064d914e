// The consent host over JNI against a real JVM and the Java test class: country, pages, and a
// class whose methods are missing or throw.
#include "host/jni/JniGdprHost.h"
#include <gtest/gtest.h>
#include <jni.h>
#include <memory>
#include <string>
#include "TestJvm.h"
#include "core/bridge/GdprBridge.h"

namespace {

JavaVM* g_vm = nullptr;
// Valid only on the thread that attached it, which is the one running the tests.
JNIEnv* g_env = nullptr;

class JniGdprHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (g_env == nullptr) g_env = attachTestJvm(g_vm);
    }
    void SetUp() override
    {
        ASSERT_NE(g_env, nullptr) << "JVM not available";
        // FindClass gives a local reference. No Java caller is there to free it on return, so
        // TearDown deletes it.
        _class = g_env->FindClass(JniGdprHost::kClassName);
        ASSERT_NE(_class, nullptr);
        host.reset(JniGdprHost::create(g_vm, g_env));
        ASSERT_NE(host, nullptr);
        // The Java class outlives a single test, so the country and any page left by an earlier
        // test are cleared here.
        setCountry("");
        takeOpened();
    }
    void TearDown() override
    {
        host.reset();
        if (_class) g_env->DeleteLocalRef(_class);
    }

    void setCountry(const char* country)
    {
        jstring text = g_env->NewStringUTF(country);
        g_env->CallStaticVoidMethod(_class, g_env->GetStaticMethodID(_class, "setCountry", "(Ljava/lang/String;)V"),
                                    text);
        g_env->DeleteLocalRef(text);
    }
    std::string takeOpened()
    {
        auto text = static_cast<jstring>(g_env->CallStaticObjectMethod(
            _class, g_env->GetStaticMethodID(_class, "takeOpened", "()Ljava/lang/String;")));
        const char* chars = g_env->GetStringUTFChars(text, nullptr);
        // The text is copied before the release, after which chars is no longer valid.
        std::string out(chars);
        g_env->ReleaseStringUTFChars(text, chars);
        g_env->DeleteLocalRef(text);
        return out;
    }

    std::unique_ptr<JniGdprHost> host;

private:
    jclass _class = nullptr;
};

TEST_F(JniGdprHostTest, CountryAsTheDeviceReportsIt)
{
    for (const char* country : {"DE", "null", ""}) {
        setCountry(country);
        EXPECT_EQ(host->getCountry(), country);
    }
    // This country makes the Java method throw. The host must answer with an empty text and clear
    // the exception, because a pending one forbids most further JNI calls.
    setCountry("throw");
    EXPECT_EQ(host->getCountry(), "");
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST_F(JniGdprHostTest, OpensPagesThroughTheBridge)
{
    GdprBridge::setHost(host.get());
    // The last three bytes are one Hangul syllable, U+D55C. Its form is the same in UTF-8 and in
    // JNI's modified UTF-8, so the bytes can be compared directly.
    gdpr_openUrl("https://consent.example/GdprServer/aosdesc.html?l=\xED\x95\x9C");
    // TearDown destroys the host, so the bridge must let go of it first.
    GdprBridge::setHost(nullptr);
    EXPECT_EQ(takeOpened(), "https://consent.example/GdprServer/aosdesc.html?l=\xED\x95\x9C");
}

TEST_F(JniGdprHostTest, MissingMethodsAndClassesDoNothing)
{
    // A class without the methods still gives a host, whose calls then do nothing; a class that
    // cannot be found gives null. Both failed lookups raise a Java exception, which must not stay
    // pending.
    std::unique_ptr<JniGdprHost> older(JniGdprHost::create(g_vm, g_env, "com/vantelo/util/GdprManagerWithoutCountry"));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->getCountry(), "");
    older->openUrl("https://consent.example");
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(JniGdprHost::create(g_vm, g_env, "com/vantelo/util/NoSuchClass"), nullptr);
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST_F(JniGdprHostTest, LoadingTheLibraryInstallsTheConsentHost)
{
    jclass manager = g_env->FindClass("com/vantelo/utils/JNIManager");
    ASSERT_NE(manager, nullptr);
    jstring path = g_env->NewStringUTF(TESS_JNI_LIBRARY);
    g_env->CallStaticVoidMethod(manager, g_env->GetStaticMethodID(manager, "load", "(Ljava/lang/String;)V"), path);
    ASSERT_FALSE(g_env->ExceptionCheck());
    g_env->DeleteLocalRef(path);
    g_env->DeleteLocalRef(manager);
    // This test never calls setHost, so the answer shows that loading the library put a host into
    // the bridge.
    setCountry("SE");
    EXPECT_EQ(gdpr_getCountry(), "SE");
}

} // namespace
