#pragma once
// When the save stops taking commits (a full disk, an I/O error) the player is
// told once, with a prompt over the running screen, and the game keeps trying:
// the store holds every unsaved value pending, and a commit is tried again
// every few seconds until the disk takes them (each new action tries too).
class SaveFailureNotice {
public:
    static constexpr float RETRY_SECONDS = 5.0f;
    static const char* const MESSAGE;
    // On the settings store and the Director's scheduler; again after either is reset.
    static void install();
};
