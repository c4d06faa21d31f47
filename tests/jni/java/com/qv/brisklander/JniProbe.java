package com.qv.brisklander;

// Read-only looks into the running game, from the test's own native library.
final class JniProbe {
    static native String runningSceneName();
    static native boolean storedBool(String key, boolean defaultValue);
    // World centre of the first node of that name in the running scene; null when none.
    static native float[] nodeCenter(String name);

    private JniProbe() {}
}
