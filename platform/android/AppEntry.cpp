#include "platform/android/AppEntry.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "src/app/CSingleton.h"
#include "src/data/CMusicInfo.h"
#include "src/startup/AppDelegate.h"

void brisklanderAppInit(JNIEnv*, jobject) {
    eng::log("main", "brisklanderAppInit");
    // The delegate registers itself as the running application and lives as long as the process.
    if (!eng::Application::getInstance()) new AppDelegate();
}

// The host switches the game's sound on (1) or off (anything else), possibly
// from one of its own threads: the change is handed to the main thread.
extern "C" JNIEXPORT void JNICALL Java_com_qv_brisklander_AppActivity_callbackMusic(JNIEnv*, jclass, jint type) {
    eng::log("android", "走到JNI了-------->type_:%d", int(type));
    CMusicInfo::hostMusicChanged(int(type));
}
