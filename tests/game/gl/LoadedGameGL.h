#pragma once
// A fixture for drawing the game's screens for real: the process's GL window
// as the Director's, the built asset tree, an empty store in a temporary
// folder, the clock at a fixed morning, and the loading scene's work done once
// (tables, sheets, every picture decoded and uploaded).
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/store/SettingsStore.h"
#include "src/app/GameClock.h"
#include "src/startup/CLoadingScene.h"
#include "tests/game/gl/GameGLWindow.h"
#include "tests/support/TempDir.h"

template <class Base = ::testing::Test>
class LoadedGameGL : public Base {
protected:
    void SetUp() override {
        static GameGLWindow* shared = new GameGLWindow("game");   // one GL context for the process
        window_ = shared;
        ASSERT_NE(window_->renderer, nullptr) << "no GL window";
        eng::Director* director = eng::Director::getInstance();
        director->resetForTesting();
        director->setGLView(window_->view);
        director->setRenderer(window_->renderer.get());
        eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
        eng::FileUtils::getInstance().setWritablePath(dir_.str() + "/");
        eng::SettingsStore::resetForTesting();
        eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
        GameClock::startAt(*GameClock::parse("2026-12-06T10:30:00"));
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            CLoadingScene::create()->Loading();
        }
    }
    void TearDown() override {
        eng::Director::getInstance()->resetForTesting();
        eng::SettingsStore::resetForTesting();
        GameClock::useSystemTime();
    }

    testsupport::TempDir dir_{"bl_game_gl"};
    GameGLWindow* window_ = nullptr;
};
