/*
 * Reaches the consent class's two static Java methods, each through the same steps: environment,
 * local frame, method lookup, call, exception check, frame pop. Unlike JniCrossHost it writes
 * these steps out in each method, so a change to the sequence has to be made twice.
 */
#include "host/jni/JniGdprHost.h"
#include "host/jni/JniStatic.h"
#include "host/jni/JniText.h"

namespace {

// One text argument or result per call.
constexpr jint kLocalFrame = 4;

} // namespace

// className lets a caller bind another class, which must offer the same two static methods for the
// calls to have any effect.
JniGdprHost* JniGdprHost::create(JavaVM* vm, JNIEnv* env, const char* className)
{
    if (vm == nullptr || env == nullptr || className == nullptr) return nullptr;
    jclass global = jni_static::findGlobalClass(env, className);
    if (global == nullptr) return nullptr;
    return new JniGdprHost(vm, global);
}

JniGdprHost::~JniGdprHost()
{
    if (JNIEnv* env = jni_static::currentEnv(_vm)) env->DeleteGlobalRef(_class);
}

std::string JniGdprHost::getCountry()
{
    JNIEnv* env = jni_static::currentEnv(_vm);
    if (env == nullptr || env->PushLocalFrame(kLocalFrame) != JNI_OK) return {};
    std::string out;
    if (jmethodID method = jni_static::findStaticMethod(env, _class, "gdpr_getCountry", "()Ljava/lang/String;")) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(_class, method));
        // text is valid until PopLocalFrame, so it is copied into out first; after a throw out
        // stays empty.
        if (!jni_static::clearException(env)) out = toStdString(env, text);
    }
    env->PopLocalFrame(nullptr);
    return out;
}

void JniGdprHost::openUrl(const std::string& url)
{
    JNIEnv* env = jni_static::currentEnv(_vm);
    if (env == nullptr || env->PushLocalFrame(kLocalFrame) != JNI_OK) return;
    if (jmethodID method = jni_static::findStaticMethod(env, _class, "gdpr_openUrl", "(Ljava/lang/String;)V")) {
        env->CallStaticVoidMethod(_class, method, toJavaString(env, url));
        jni_static::clearException(env);
    }
    env->PopLocalFrame(nullptr);
}
