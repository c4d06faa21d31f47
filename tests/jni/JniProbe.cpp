// The test's window into the game inside brisklander_jni. It calls only
// out-of-line engine functions, so it reaches the library's own singletons.
#include <string>

#include <jni.h>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"

extern "C" {

// Gives an empty string when no scene is running, so the caller gets the same answer for an
// unnamed scene.
JNIEXPORT jstring JNICALL Java_com_qv_brisklander_JniProbe_runningSceneName(JNIEnv* env, jclass) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return env->NewStringUTF(scene ? scene->getName().c_str() : "");
}

JNIEXPORT jboolean JNICALL Java_com_qv_brisklander_JniProbe_storedBool(JNIEnv* env, jclass, jstring key,
                                                                       jboolean defaultValue) {
    const char* chars = env->GetStringUTFChars(key, nullptr);
    bool value = eng::SettingsStore::getInstance()->getBool(chars, defaultValue);
    // The characters are valid only until this call, so the lookup has to come before it.
    env->ReleaseStringUTFChars(key, chars);
    return value;
}

// Gives {x, y}, the centre of a node with this name in world coordinates, or null when no scene
// runs or no node has the name.
JNIEXPORT jfloatArray JNICALL Java_com_qv_brisklander_JniProbe_nodeCenter(JNIEnv* env, jclass, jstring name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const char* chars = env->GetStringUTFChars(name, nullptr);
    // Copied so that the Java characters can be released at once, and no return below has to do
    // it.
    std::string wanted(chars);
    env->ReleaseStringUTFChars(name, chars);
    eng::Node* found = nullptr;
    scene->enumerateChildren([&](eng::Node* node) {
        if (node->getName() != wanted) return false;
        found = node;
        return true;
    });
    if (!found) return nullptr;
    const eng::Size& size = found->getContentSize();
    // Half the size is a point in the node's own space, (50, 25) for a 100 x 50 node; the
    // conversion then places it in the world.
    eng::Vec2 centre = found->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    jfloat xy[2] = {centre.x, centre.y};
    jfloatArray result = env->NewFloatArray(2);
    env->SetFloatArrayRegion(result, 0, 2, xy);
    return result;
}

}   // extern "C"
