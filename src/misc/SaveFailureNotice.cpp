/*
 * Hooks two callbacks up to the settings store: a failure handler that prompts the player and a
 * repeating timer that retries the commit.
 */
#include "src/misc/SaveFailureNotice.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/store/SettingsStore.h"
#include "src/misc/PromptBox.h"

namespace {
int g_retryTarget;   // the scheduler's key for the retry timer
}

const char* const SaveFailureNotice::MESSAGE = "进度暂时无法保存，请检查存储空间";

void SaveFailureNotice::install() {
    eng::SettingsStore::getInstance()->setCommitFailureHandler([] {
        // With no running scene there is nothing to hang the prompt on, so that failure passes
        // without one.
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) PromptBox::show(scene, MESSAGE);
    });
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            eng::SettingsStore* store = eng::SettingsStore::getInstance();
            // A store that is not failing is left alone, so values still pending there wait for
            // their own writer's commit.
            if (store->isFailing() && store->hasPending()) store->commit();
        },
        &g_retryTarget, RETRY_SECONDS, eng::Scheduler::REPEAT_FOREVER, 0.0f, false, "retry");
}
