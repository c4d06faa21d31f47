#pragma once
// Calls from the game into the host application (on Android, its Java
// activity). The Android entry installs a JNI implementation; everywhere else
// the default one stands in for the host: it logs every call, hands out a
// placeholder object and reports each method as found.
#include <memory>
#include <string>

namespace eng {

class HostBridge {
public:
    using Object = void*;   // a host object reference; null = none

    virtual ~HostBridge() = default;
    static HostBridge& getInstance();
    static void setInstance(std::unique_ptr<HostBridge> bridge);   // null restores the logging stub

    // Static method of a class (JNI form: "com/example/Class", "()Ljava/lang/Object;")
    // that returns an object. Null when the class or the method is missing.
    virtual Object callStaticObjectMethod(const std::string& className, const std::string& method,
                                          const std::string& signature);
    // Instance method taking one int and returning nothing. False when it
    // cannot be found (nothing is called then).
    virtual bool callVoidMethodWithInt(Object target, const std::string& method, const std::string& signature,
                                       int argument);
    // Gives back an object obtained from callStaticObjectMethod.
    virtual void releaseObject(Object object);
};

}   // namespace eng
