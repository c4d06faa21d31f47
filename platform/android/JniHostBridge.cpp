/*
 * Calls Java by name for the game and turns each failure into a log line, a null or false, so no
 * Java exception stays pending. Each call first gets an env for the current thread, then looks up
 * class and method. An object handed out is a global reference that the caller gives back through
 * releaseObject.
 */
#include "platform/android/JniHostBridge.h"

#include "engine/core/Log.h"

namespace {

// A failed lookup leaves a pending Java exception; the game treats it as "not found".
bool clearedException(JNIEnv* env) {
    // Most JNI calls are not allowed while an exception is pending, so it has to go before the
    // next one.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}   // namespace

JNIEnv* JniHostBridge::env() {
    JNIEnv* env = nullptr;
    // GetEnv succeeds only on a thread the VM already knows; another thread is attached first.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

eng::HostBridge::Object JniHostBridge::callStaticObjectMethod(const std::string& className, const std::string& method,
                                                              const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return nullptr;
    jclass cls = e->FindClass(className.c_str());
    // The exception test stands first so that it also runs, and clears, when cls is null.
    if (clearedException(e) || !cls) {
        eng::log("jni", "host: no class %s", className.c_str());
        return nullptr;
    }
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (clearedException(e) || !id) {
        eng::log("jni", "host: no static method %s.%s %s", className.c_str(), method.c_str(), signature.c_str());
        e->DeleteLocalRef(cls);
        return nullptr;
    }
    jobject result = e->CallStaticObjectMethod(cls, id);
    e->DeleteLocalRef(cls);
    if (clearedException(e) || !result) return nullptr;
    // A local reference is bound to this thread and call; the global one can be kept and used from
    // other threads.
    jobject global = e->NewGlobalRef(result);
    e->DeleteLocalRef(result);
    return global;
}

bool JniHostBridge::callVoidMethodWithInt(Object target, const std::string& method, const std::string& signature,
                                          int argument) {
    JNIEnv* e = env();
    if (!e || !target) return false;
    auto object = static_cast<jobject>(target);
    jclass cls = e->GetObjectClass(object);
    jmethodID id = e->GetMethodID(cls, method.c_str(), signature.c_str());
    e->DeleteLocalRef(cls);
    if (clearedException(e) || !id) {
        eng::log("jni", "host: no method %s %s", method.c_str(), signature.c_str());
        return false;
    }
    e->CallVoidMethod(object, id, jint(argument));
    // An exception thrown by the method is dropped and the result is still true: true means found
    // and called.
    clearedException(e);
    return true;
}

void JniHostBridge::releaseObject(Object object) {
    JNIEnv* e = env();
    if (e && object) e->DeleteGlobalRef(static_cast<jobject>(object));
}
