#pragma once
#include <array>
#include <jni.h>
#include <string>

// The JVM of the JNI tests, with the Java test classes on its class path and JNI checks on. A
// process can hold only one, so the suites of this program share it. Null env when none starts.
inline JNIEnv* attachTestJvm(JavaVM*& vm)
{
    void* env = nullptr;
    jsize created = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &created) == JNI_OK && created == 1) {
        return vm->GetEnv(&env, JNI_VERSION_1_8) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
    }
    std::string classPath = "-Djava.class.path=" TESS_JNI_CLASS_DIR;
    std::string checks = "-Xcheck:jni";
    std::array<JavaVMOption, 2> options{};
    options[0].optionString = classPath.data();
    options[1].optionString = checks.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}
