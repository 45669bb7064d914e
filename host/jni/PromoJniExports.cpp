// The native methods of the more-games and cross-promotion host classes, exported under the
// names the JVM looks up.
#include <jni.h>
#include "core/bridge/PromoEntryPoints.h"
#include "host/jni/JniText.h"

extern "C" {

// Bound to com.vantelo.util.MoreManager; the package is util here, while JNIManager's exports use
// utils. The five texts are passed on in the declared order, then the two ints; neighbouring texts
// share a type, so a swapped pair would still compile.
JNIEXPORT void JNICALL Java_com_vantelo_util_MoreManager_NativeMoreSet(JNIEnv* env, jclass, jstring osKey,
                                                                       jstring imageType, jstring country,
                                                                       jstring appId, jstring documentUrl, jint screen,
                                                                       jint noAutoShow)
{
    PromoEntryPoints::NativeMoreSet(toStdString(env, osKey), toStdString(env, imageType), toStdString(env, country),
                                    toStdString(env, appId), toStdString(env, documentUrl), screen, noAutoShow);
}

// The package name is copied before the core sees it, with a null string read as empty.
JNIEXPORT void JNICALL Java_com_vantelo_util_MoreManager_NativeInstallPackage(JNIEnv* env, jclass, jstring package)
{
    PromoEntryPoints::NativeInstallPackage(toStdString(env, package));
}

// Belongs to CrossManager, the class JniCrossHost calls in the other direction. kind sits between
// the third and fourth texts, and the Java declaration must keep that order.
JNIEXPORT void JNICALL Java_com_vantelo_util_CrossManager_NativeCrossSet(JNIEnv* env, jclass, jstring os,
                                                                         jstring imageExt, jstring size, jint kind,
                                                                         jstring appId, jstring feedUrl,
                                                                         jint orientation)
{
    PromoEntryPoints::NativeCrossSet(toStdString(env, os), toStdString(env, imageExt), toStdString(env, size), kind,
                                     toStdString(env, appId), toStdString(env, feedUrl), orientation);
}

} // extern "C"
