package com.qv.brisklander;

import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

// Stands in for the host activity: starts the game through the native glue,
// answers the game's calls (getActivity, openUrl) and reports a music change
// from a thread of its own, as the real host may.
public class AppActivity {
    static {
        System.loadLibrary("brisklander_jni");
        System.loadLibrary("brisklander_jni_probe");
    }

    private static AppActivity activity;
    private static int getActivityCalls;
    private final List<Integer> openedUrls = new ArrayList<>();

    public static native void callbackMusic(int type);

    public static Object getActivity() {
        ++getActivityCalls;
        return activity;
    }

    public void openUrl(int which) {
        openedUrls.add(which);
    }

    private static int failures;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) ++failures;
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) EngineGlue.nativeRender();
    }

    private static void tap(float[] designPoint) {
        float x = designPoint[0], y = 540 - designPoint[1];   // surface pixels, origin top left
        EngineGlue.nativeTouchesBegin(0, x, y);
        render(1);
        EngineGlue.nativeTouchesEnd(0, x, y);
        render(1);
    }

    private static void callbackMusicFromAnotherThread(int type) throws InterruptedException {
        Thread host = new Thread(() -> callbackMusic(type), "host-music");
        host.start();
        host.join();
    }

    public static void main(String[] args) throws Exception {
        String assets = args[0];
        String data = Files.createTempDirectory("brisklander-jni").toString();
        activity = new AppActivity();

        EngineGlue.nativeInit(activity, 960, 540, assets, data);
        render(1);
        check("GameLogoLayer".equals(JniProbe.runningSceneName()), "the logo comes first");
        render(160);
        check("GameMenu".equals(JniProbe.runningSceneName()), "the start menu follows the logo");

        float[] wire = JniProbe.nodeCenter("wire");
        check(wire != null, "the menu has a wire button");
        if (wire != null) tap(wire);
        check(getActivityCalls == 1, "wire asks for the activity once");
        check(activity.openedUrls.equals(List.of(1)), "wire opens url 1");

        check(JniProbe.storedBool("sonudOn", true), "sound starts on");
        callbackMusicFromAnotherThread(0);
        check(JniProbe.storedBool("sonudOn", true), "the switch waits for the main thread");
        render(1);
        check(!JniProbe.storedBool("sonudOn", true), "the next frame switches sound off and stores it");
        callbackMusicFromAnotherThread(1);
        render(1);
        check(JniProbe.storedBool("sonudOn", false), "type 1 switches it back on");

        EngineGlue.nativeOnPause();
        render(5);
        EngineGlue.nativeOnResume();
        render(1);
        check("GameMenu".equals(JniProbe.runningSceneName()), "background and back keeps the screen");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
