#pragma once

// Puts back everything the process keeps between tests: the runtime and its scenes, the 2D physics world, loaded
// assets, the content and streaming folders, input and screen, the run flags (fast-forward among them), the
// game's run state, services' registries, character roles, captured logs and the analytics provider. The test
// program runs it before and after every test (TestMain.cpp), so a test that stops at a failed assertion leaves
// nothing behind for the next one.
void ResetProcessState();
