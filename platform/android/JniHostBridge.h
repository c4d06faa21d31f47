#pragma once
// The host bridge over JNI: static calls by class name, instance calls on the
// objects they return (kept as global references until released).
#include <jni.h>

#include "engine/core/HostBridge.h"

class JniHostBridge : public eng::HostBridge {
public:
    explicit JniHostBridge(JavaVM* vm) : vm_(vm) {}

    Object callStaticObjectMethod(const std::string& className, const std::string& method,
                                  const std::string& signature) override;
    bool callVoidMethodWithInt(Object target, const std::string& method, const std::string& signature,
                               int argument) override;
    void releaseObject(Object object) override;

private:
    JNIEnv* env();   // attaches the calling thread when needed

    JavaVM* vm_;
};
