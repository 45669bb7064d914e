#pragma once
#include <jni.h>
#include "core/bridge/CrossHostInterface.h"

// JniCrossHost: the phone's cross-promotion host, static methods of kClassName looked up by name
// and signature on each call; a missing (or throwing) method makes the call a no-op and a getter
// return "". Holds a global reference to the class, freed on destruction.
class JniCrossHost : public CrossHostInterface {
public:
    static constexpr const char* kClassName = "com/vantelo/util/CrossManager";

    // Null when the class cannot be found.
    static JniCrossHost* create(JavaVM* vm, JNIEnv* env);
    ~JniCrossHost() override;
    JniCrossHost(const JniCrossHost&) = delete;
    JniCrossHost& operator=(const JniCrossHost&) = delete;

    void goMarketApp(int kind, const std::string& package) override;
    void makeToast(const std::string& text) override;
    std::string getCountry() override;
    std::string getLanguage() override;
    void sendAnalytics(const std::string& event, const std::string& json) override;
    void setSubscribeTopic(const std::string& topic) override;
    void setUnsubscribeTopic(const std::string& topic) override;

private:
    JniCrossHost(JavaVM* vm, jclass hostClass) : _vm(vm), _class(hostClass) {}
    // Runs call(env, method) inside a local frame when the method exists; exceptions are cleared.
    template <class Call>
    void withMethod(const char* name, const char* signature, Call call);
    void callTexts(const char* name, const char* signature, const std::string& a, const std::string* b = nullptr);
    std::string getText(const char* name);

    JavaVM* _vm;
    jclass _class;
};
