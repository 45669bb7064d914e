/*
 * Delivers the game's requests to the Java host class. send() picks a signature from the request's
 * form, looks up the matching overload of the Java method send and lets callSend pass the
 * arguments; getText() does the same with a getter name and copies the result out. Both work
 * inside a local frame, so the strings and arrays they create are released on the way out. No
 * method IDs are cached: each call looks its method up again.
 */
#include "host/jni/JniHost.h"
#include <array>
#include "host/jni/JniText.h"

namespace {

using Form = HostRequest::Form;
constexpr jint kJniVersion = JNI_VERSION_1_6;
// Enough for the most arguments a call makes (three texts) and its result.
constexpr jint kLocalFrame = 8;

// Each case must describe exactly what callSend passes for the same form, code first: TextInt is
// "(ILjava/lang/String;I)V", an int code, a text, then an int, returning void. Change the two
// together, because variadic calls are not checked against the signature.
const char* sendSignature(Form form)
{
    switch (form) {
    case Form::None: return "(I)V";
    case Form::Int: return "(II)V";
    case Form::Text: return "(ILjava/lang/String;)V";
    case Form::TextInt: return "(ILjava/lang/String;I)V";
    case Form::TextIntInt: return "(ILjava/lang/String;II)V";
    case Form::ThreeTexts: return "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    case Form::Bytes: return "(I[B)V";
    case Form::IntBytes: return "(II[B)V";
    }
    // Reached just for a value outside the listed forms; callSend then has no case for it and
    // calls nothing.
    return "(I)V";
}

const char* getterName(HostText which)
{
    switch (which) {
    case HostText::AppName: return "getAppName";
    case HostText::VersionName: return "getVersionName";
    case HostText::Language: return "getLanguage";
    case HostText::National: return "getNational";
    }
    return "getAppName";
}

// A throwing host method must not leave its exception pending in the game's frame.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

JniHost* JniHost::create(JavaVM* vm, JNIEnv* env)
{
    if (vm == nullptr || env == nullptr) return nullptr;
    jclass local = env->FindClass(kClassName);
    if (local == nullptr) {
        clearException(env);
        return nullptr;
    }
    // The reference from FindClass ends when the native call returns, so the class must be held
    // through a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) return nullptr;
    return new JniHost(vm, global);
}

JniHost::~JniHost()
{
    if (JNIEnv* e = env()) e->DeleteGlobalRef(_class);
}

JNIEnv* JniHost::env() const
{
    void* e = nullptr;
    if (_vm->GetEnv(&e, kJniVersion) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(e);
}

jmethodID JniHost::findMethod(JNIEnv* e, const char* name, const char* signature) const
{
    jmethodID method = e->GetStaticMethodID(_class, name, signature);
    // A failed lookup leaves a NoSuchMethodError pending, and few JNI calls are allowed until it
    // is cleared.
    if (method == nullptr) clearException(e);
    return method;
}

void JniHost::send(const HostRequest& request)
{
    JNIEnv* e = env();
    if (e == nullptr || e->PushLocalFrame(kLocalFrame) != JNI_OK) return;
    if (jmethodID method = findMethod(e, "send", sendSignature(request.form))) callSend(e, method, request);
    clearException(e);
    e->PopLocalFrame(nullptr);
}

void JniHost::callSend(JNIEnv* e, jmethodID method, const HostRequest& r) const
{
    const jint code = r.code;
    switch (r.form) {
    case Form::None: e->CallStaticVoidMethod(_class, method, code); break;
    // Braces give the variadic call a true jint and reject a narrowing conversion at compile time.
    case Form::Int: e->CallStaticVoidMethod(_class, method, code, jint{r.ints[0]}); break;
    case Form::Text: e->CallStaticVoidMethod(_class, method, code, toJavaString(e, r.texts[0])); break;
    case Form::TextInt:
        e->CallStaticVoidMethod(_class, method, code, toJavaString(e, r.texts[0]), jint{r.ints[0]});
        break;
    case Form::TextIntInt:
        e->CallStaticVoidMethod(_class, method, code, toJavaString(e, r.texts[0]), jint{r.ints[0]}, jint{r.ints[1]});
        break;
    case Form::ThreeTexts:
        e->CallStaticVoidMethod(_class, method, code, toJavaString(e, r.texts[0]), toJavaString(e, r.texts[1]),
                                toJavaString(e, r.texts[2]));
        break;
    case Form::Bytes: e->CallStaticVoidMethod(_class, method, code, toJavaBytes(e, r.bytes)); break;
    case Form::IntBytes: e->CallStaticVoidMethod(_class, method, code, jint{r.ints[0]}, toJavaBytes(e, r.bytes)); break;
    }
}

std::string JniHost::getText(HostText which)
{
    JNIEnv* e = env();
    if (e == nullptr || e->PushLocalFrame(kLocalFrame) != JNI_OK) return {};
    std::string out;
    if (jmethodID method = findMethod(e, getterName(which), "()Ljava/lang/String;")) {
        auto text = static_cast<jstring>(e->CallStaticObjectMethod(_class, method));
        // Must be tested before text is used: after a throw the returned reference has no meaning.
        if (!clearException(e)) out = toStdString(e, text);
    }
    e->PopLocalFrame(nullptr);
    return out;
}
