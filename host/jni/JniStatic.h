#pragma once
#include <jni.h>

// Helpers for calling a host class's static methods. A failed lookup or a throwing method leaves
// no exception pending, so the game's frame goes on; every helper returns null on failure.
namespace jni_static {

// The calling thread's environment; null on a thread the JVM does not know (out of contract).
JNIEnv* currentEnv(JavaVM* vm);
// True when an exception was pending (it is cleared).
bool clearException(JNIEnv* env);
// A global reference to the class, to be freed with DeleteGlobalRef.
jclass findGlobalClass(JNIEnv* env, const char* name);
jmethodID findStaticMethod(JNIEnv* env, jclass hostClass, const char* name, const char* signature);

} // namespace jni_static
