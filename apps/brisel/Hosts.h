#pragma once

#include "GameSession.h"

// Runs the frames without a window, writing PNGs when asked. The exit code.
int RunHeadless(GameSession& session, const Options& options);
// A desktop window at 60 frames a second; the mouse is finger 0 and Escape the back key. False when no
// display can be opened (the caller falls back to the headless run).
bool RunWindow(GameSession& session, const Options& options, int& exitCode);
