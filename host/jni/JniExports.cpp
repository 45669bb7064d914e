// The native methods of the host class, exported under the names the JVM looks up, and the
// load hook that puts the JNI host behind the bridge.
#include <jni.h>
#include "core/bridge/CrossBridge.h"
#include "core/bridge/GdprBridge.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/NativeEntryPoints.h"
#include "host/jni/JniCrossHost.h"
#include "host/jni/JniGdprHost.h"
#include "host/jni/JniHost.h"
#include "host/jni/JniText.h"

namespace {

// Lives until the library is unloaded; freed there, while the JVM is still up.
JniHost* g_host = nullptr;
// Null before loading, after unloading, and whenever the Java class was not found.
JniCrossHost* g_crossHost = nullptr;
JniGdprHost* g_gdprHost = nullptr;

} // namespace

extern "C" {

// Runs when the JVM loads the library, on the loading thread, where FindClass uses the loader of
// the class that asked for the library. Each host is created and then handed to its bridge; the
// globals keep ownership, since JNI_OnUnload deletes through them.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    g_host = JniHost::create(vm, env);
    HostBridge::getInstance()->setHost(g_host);
    g_gdprHost = JniGdprHost::create(vm, env);
    GdprBridge::setHost(g_gdprHost);
    g_crossHost = JniCrossHost::create(vm, env);
    CrossBridge::setHost(g_crossHost);
    // Reached even when a create() returned null, so a missing Java class does not make loading
    // fail; JNI_ERR above does.
    return JNI_VERSION_1_6;
}

// Detaches each host before deleting it, so no bridge is left pointing at freed memory.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*)
{
    // The comparison leaves a different host, installed since, in place; deleting a null pointer
    // does nothing.
    if (HostBridge::getInstance()->getHost() == g_host) HostBridge::getInstance()->setHost(nullptr);
    delete g_host;
    g_host = nullptr;
    if (CrossBridge::getHost() == g_crossHost) CrossBridge::setHost(nullptr);
    delete g_crossHost;
    g_crossHost = nullptr;
    if (GdprBridge::getHost() == g_gdprHost) GdprBridge::setHost(nullptr);
    delete g_gdprHost;
    g_gdprHost = nullptr;
}

// The exported name spells package, class and method, so renaming either side breaks the JVM's
// lookup. The jclass parameter marks a static Java method.
JNIEXPORT void JNICALL Java_com_vantelo_utils_JNIManager_receive(JNIEnv*, jclass, jint code)
{
    NativeEntryPoints::receive(code);
}

JNIEXPORT void JNICALL Java_com_vantelo_utils_JNIManager_receiveInt(JNIEnv*, jclass, jint code, jint value)
{
    NativeEntryPoints::receiveInt(code, value);
}

JNIEXPORT void JNICALL Java_com_vantelo_utils_JNIManager_receiveChar(JNIEnv* env, jclass, jint code, jstring text)
{
    NativeEntryPoints::receiveChar(code, toStdString(env, text));
}

JNIEXPORT void JNICALL Java_com_vantelo_utils_JNIManager_receiveByte(JNIEnv* env, jclass, jint code, jbyteArray data)
{
    // The copy lives until receiveByte returns, so the pointer handed over is valid for that call
    // alone.
    const std::vector<std::uint8_t> bytes = toByteVector(env, data);
    NativeEntryPoints::receiveByte(code, bytes.data(), static_cast<int>(bytes.size()));
}

JNIEXPORT jstring JNICALL Java_com_vantelo_utils_JNIManager_getStr(JNIEnv* env, jclass, jstring key)
{
    // The new string is a local reference; returning it hands it to the Java caller, and the JVM
    // releases it.
    return toJavaString(env, NativeEntryPoints::getStr(toStdString(env, key)));
}

JNIEXPORT jint JNICALL Java_com_vantelo_utils_JNIManager_getWinCount(JNIEnv*, jclass)
{
    return NativeEntryPoints::getWinCount();
}

JNIEXPORT jint JNICALL Java_com_vantelo_utils_JNIManager_getLoseCount(JNIEnv*, jclass)
{
    return NativeEntryPoints::getLoseCount();
}

JNIEXPORT jint JNICALL Java_com_vantelo_utils_JNIManager_getMapLevel(JNIEnv*, jclass)
{
    return NativeEntryPoints::getMapLevel();
}

JNIEXPORT jint JNICALL Java_com_vantelo_utils_JNIManager_getMode(JNIEnv*, jclass)
{
    return NativeEntryPoints::getMode();
}

JNIEXPORT void JNICALL Java_com_vantelo_utils_JNIManager_callbackAchievement(JNIEnv* env, jclass, jstring id)
{
    NativeEntryPoints::callbackAchievement(toStdString(env, id));
}

JNIEXPORT void JNICALL Java_com_vantelo_utils_JNIManager_gameStart(JNIEnv* env, jclass, jboolean first, jbyteArray a,
                                                                   jbyteArray b)
{
    // Both copies stay in scope for the whole call below, and a null array gives length 0.
    const std::vector<std::uint8_t> infoA = toByteVector(env, a), infoB = toByteVector(env, b);
    NativeEntryPoints::gameStart(first == JNI_TRUE, infoA.data(), static_cast<int>(infoA.size()), infoB.data(),
                                 static_cast<int>(infoB.size()));
}

} // extern "C"
