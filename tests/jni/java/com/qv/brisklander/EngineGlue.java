package com.qv.brisklander;

// The engine's native glue, as a host's surface view calls it.
final class EngineGlue {
    static native void nativeInit(Object activity, int width, int height, String assetDir, String dataDir);
    static native void nativeRender();
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeTouchesBegin(int id, float x, float y);
    static native void nativeTouchesMove(int id, float x, float y);
    static native void nativeTouchesEnd(int id, float x, float y);
    static native void nativeTouchesCancel(int id, float x, float y);

    private EngineGlue() {}
}
