/*
 * Shared JNI steps for JniCrossHost and JniGdprHost: finding the environment, the class and its
 * methods. The two lookups clear the exception that a failure raises, so callers need to test just
 * for null.
 */
#include "host/jni/JniStatic.h"

namespace jni_static {

JNIEnv* currentEnv(JavaVM* vm)
{
    void* env = nullptr;
    if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jclass findGlobalClass(JNIEnv* env, const char* name)
{
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        clearException(env);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // Null when the global reference could not be made; the local one is gone by then either way.
    return global;
}

jmethodID findStaticMethod(JNIEnv* env, jclass hostClass, const char* name, const char* signature)
{
    jmethodID method = env->GetStaticMethodID(hostClass, name, signature);
    if (method == nullptr) clearException(env);
    return method;
}

} // namespace jni_static
