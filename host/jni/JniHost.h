#pragma once
#include <jni.h>
#include "core/bridge/HostInterface.h"

// JniHost: the phone's host behind HostBridge. Every call looks up a static method of the
// host class by name and signature; a method that is missing (or throws) makes the call a
// no-op, a getter then returns an empty text. Local references are freed after each call.
// Holds a global reference to the class, taken on the thread that loaded the library.
class JniHost : public HostInterface {
public:
    static constexpr const char* kClassName = "com/vantelo/utils/JNIManager";

    // Null when the class cannot be found.
    static JniHost* create(JavaVM* vm, JNIEnv* env);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    void send(const HostRequest& request) override;
    std::string getText(HostText which) override;

private:
    JniHost(JavaVM* vm, jclass hostClass) : _vm(vm), _class(hostClass) {}
    // The calling thread's environment; null on a thread the JVM does not know (out of contract).
    JNIEnv* env() const;
    jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) const;
    void callSend(JNIEnv* env, jmethodID method, const HostRequest& r) const;

    JavaVM* _vm;
    jclass _class;
};
