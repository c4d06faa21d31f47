/*
 * Holds the one installed bridge and falls back to a static default whose methods only log.
 */
#include "engine/core/HostBridge.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

// A static inside a function is built on first use, so a bridge can be installed even during
// static initialization.
std::unique_ptr<HostBridge>& installed() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

// Stands in for the activity object on hosts without one.
int stubHostObject;

}   // namespace

HostBridge& HostBridge::getInstance() {
    static HostBridge stub;
    return installed() ? *installed() : stub;
}

void HostBridge::setInstance(std::unique_ptr<HostBridge> bridge) {
    // Destroys the previous bridge, so a reference taken from getInstance() earlier must not be
    // used afterwards.
    installed() = std::move(bridge);
}

HostBridge::Object HostBridge::callStaticObjectMethod(const std::string& className, const std::string& method,
                                                      const std::string& signature) {
    log("host", "host: %s.%s %s", className.c_str(), method.c_str(), signature.c_str());
    // Only the address counts: it is not null, so callVoidMethodWithInt() accepts it as a target.
    return &stubHostObject;
}

bool HostBridge::callVoidMethodWithInt(Object target, const std::string& method, const std::string& signature,
                                       int argument) {
    if (!target) return false;
    log("host", "host: %s %s (%d)", method.c_str(), signature.c_str(), argument);
    return true;
}

void HostBridge::releaseObject(Object) {}

}   // namespace eng
