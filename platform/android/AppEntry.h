#pragma once
#include <jni.h>

// The native start entry: the engine glue calls it once, before the first
// frame, with the host activity. It creates the game's application delegate.
void brisklanderAppInit(JNIEnv* env, jobject activity);
