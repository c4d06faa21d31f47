// The engine's Android glue: what the host's Java side calls to start the
// game, step frames on its render thread, report life-cycle changes and
// forward touches. Touches arrive in surface pixels, origin top left. This
// build has no GLES backend: frames go to the engine's counting renderer.
#include <memory>
#include <string>

#include <jni.h>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/InputQueue.h"
#include "platform/android/AppEntry.h"
#include "platform/android/JniHostBridge.h"

namespace {

// A null Java string and a failed fetch both come back as an empty string. The characters are
// copied before they are released, so the result doesn't depend on the JNI buffer.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars ? chars : "");
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return result;
}

// The activity's touches arrive in window pixels.
void queueTouch(eng::TouchPhase phase, int id, float x, float y) {
    // Before a view exists the point passes through unconverted. The id goes along unchanged, so a
    // finger's later moves and its end can be matched to its beginning.
    eng::GLView* view = eng::Director::getInstance()->getGLView();
    eng::queueTouch(phase, view ? view->frameToDesign(eng::Vec2(x, y)) : eng::Vec2(x, y), id);
}

}   // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // The bridge is installed while the library loads, before Java can call a native method here.
    // It keeps the VM and not a JNIEnv, because an env is valid only on its own thread.
    eng::HostBridge::setInstance(std::make_unique<JniHostBridge>(vm));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeInit(JNIEnv* env, jclass, jobject activity, jint width,
                                                                     jint height, jstring assetDir, jstring dataDir) {
    auto& files = eng::FileUtils::getInstance();
    files.setSearchPaths({toString(env, assetDir)});
    std::string writable = toString(env, dataDir);
    // A null or empty dataDir leaves the writable path as it was.
    if (!writable.empty()) files.setWritablePath(writable);

    auto* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("Android");
    view->setFrameSize(float(width), float(height));
    // The view gets its size and reaches the director before the launch call below, so start-up
    // code finds it in place.
    director->setGLView(view);

    // This must come before the next line, which uses the application instance unchecked. An
    // instance that already exists is kept.
    brisklanderAppInit(env, activity);
    eng::Application::getInstance()->applicationDidFinishLaunching();
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeRender(JNIEnv*, jclass) {
    // One call steps one frame, so the host's render callback sets the pace.
    eng::Director::getInstance()->mainLoop();
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeOnPause(JNIEnv*, jclass) {
    // Needs nativeInit to have run, since the application instance is used directly.
    eng::Application::getInstance()->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeOnResume(JNIEnv*, jclass) {
    eng::Application::getInstance()->applicationWillEnterForeground();
    // Sent after the application's own handler, so listeners hear of the return once that handler
    // has finished.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    queueTouch(eng::TouchPhase::BEGAN, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                            jfloat y) {
    queueTouch(eng::TouchPhase::MOVED, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                           jfloat y) {
    queueTouch(eng::TouchPhase::ENDED, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qv_brisklander_EngineGlue_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                              jfloat y) {
    // Kept apart from ENDED, so a touch the system takes away isn't reported as a finger lifted.
    queueTouch(eng::TouchPhase::CANCELLED, id, x, y);
}

}   // extern "C"
