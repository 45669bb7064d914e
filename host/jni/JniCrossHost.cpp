/*
 * Turns cross-promotion calls into static Java method calls on the class whose global reference
 * create() obtained. Each public method names a Java method and its signature; withMethod finds
 * the thread's environment, opens a local frame, resolves the method and runs the lambda it was
 * given. The text-only void calls go through callTexts and the getters through getText, while
 * goMarketApp brings its own lambda for its leading int.
 */
#include "host/jni/JniCrossHost.h"
#include "host/jni/JniStatic.h"
#include "host/jni/JniText.h"

namespace {

constexpr jint kLocalFrame = 8;
constexpr const char* kOneText = "(Ljava/lang/String;)V";

using jni_static::clearException;

} // namespace

JniCrossHost* JniCrossHost::create(JavaVM* vm, JNIEnv* env)
{
    if (vm == nullptr || env == nullptr) return nullptr;
    jclass global = jni_static::findGlobalClass(env, kClassName);
    return global == nullptr ? nullptr : new JniCrossHost(vm, global);
}

JniCrossHost::~JniCrossHost()
{
    if (JNIEnv* e = jni_static::currentEnv(_vm)) e->DeleteGlobalRef(_class);
}

template <class Call>
void JniCrossHost::withMethod(const char* name, const char* signature, Call call)
{
    JNIEnv* e = jni_static::currentEnv(_vm);
    // A failed push leaves no frame behind, so this return must not reach PopLocalFrame.
    if (e == nullptr || e->PushLocalFrame(kLocalFrame) != JNI_OK) return;
    if (jmethodID method = jni_static::findStaticMethod(e, _class, name, signature)) call(e, method);
    // Covers void calls that threw; getText has already dealt with its own exception inside the
    // lambda.
    clearException(e);
    e->PopLocalFrame(nullptr);
}

void JniCrossHost::callTexts(const char* name, const char* signature, const std::string& a, const std::string* b)
{
    withMethod(name, signature, [&](JNIEnv* e, jmethodID m) {
        // The signature must agree with b, because the variadic JNI call does not check the number
        // or types of its arguments.
        if (b == nullptr) {
            e->CallStaticVoidMethod(_class, m, toJavaString(e, a));
        } else {
            e->CallStaticVoidMethod(_class, m, toJavaString(e, a), toJavaString(e, *b));
        }
    });
}

std::string JniCrossHost::getText(const char* name)
{
    std::string out;
    withMethod(name, "()Ljava/lang/String;", [&](JNIEnv* e, jmethodID m) {
        auto text = static_cast<jstring>(e->CallStaticObjectMethod(_class, m));
        // Converted inside the lambda because text is a local reference that dies with the frame.
        if (!clearException(e)) out = toStdString(e, text);
    });
    return out;
}

void JniCrossHost::goMarketApp(int kind, const std::string& package)
{
    withMethod("cross_goMarketApp", "(ILjava/lang/String;)V", [&](JNIEnv* e, jmethodID m) {
        e->CallStaticVoidMethod(_class, m, jint{kind}, toJavaString(e, package));
    });
}

void JniCrossHost::makeToast(const std::string& text) { callTexts("cross_makeToast", kOneText, text); }

std::string JniCrossHost::getCountry() { return getText("cross_getCountry"); }

std::string JniCrossHost::getLanguage() { return getText("cross_getLanguage"); }

void JniCrossHost::sendAnalytics(const std::string& event, const std::string& json)
{
    callTexts("cross_sendAnalytics", "(Ljava/lang/String;Ljava/lang/String;)V", event, &json);
}

void JniCrossHost::setSubscribeTopic(const std::string& topic)
{
    callTexts("cross_setSubscribeTopic", kOneText, topic);
}

void JniCrossHost::setUnsubscribeTopic(const std::string& topic)
{
    callTexts("cross_setUnsubscribeTopic", kOneText, topic);
}
