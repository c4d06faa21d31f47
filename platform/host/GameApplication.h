#pragma once
// The seam between the hosts and the game: both hosts create the game's
// application delegate through this one function.
#include <memory>

#include "engine/core/Application.h"

std::unique_ptr<eng::Application> createGameApplication();
