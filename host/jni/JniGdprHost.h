#pragma once
#include <jni.h>
#include "core/bridge/GdprHostInterface.h"

// JniGdprHost: the phone's consent host behind GdprBridge: the static methods gdpr_getCountry and
// gdpr_openUrl of the host's consent class. A missing (or throwing) method makes the call a no-op
// and the country empty. Holds a global reference to the class; local references are freed per call.
class JniGdprHost : public GdprHostInterface {
public:
    static constexpr const char* kClassName = "com/vantelo/util/GdprManager";

    // Null when the class cannot be found.
    static JniGdprHost* create(JavaVM* vm, JNIEnv* env, const char* className = kClassName);
    ~JniGdprHost() override;
    JniGdprHost(const JniGdprHost&) = delete;
    JniGdprHost& operator=(const JniGdprHost&) = delete;

    std::string getCountry() override;
    void openUrl(const std::string& url) override;

private:
    JniGdprHost(JavaVM* vm, jclass hostClass) : _vm(vm), _class(hostClass) {}

    JavaVM* _vm;
    jclass _class;
};
