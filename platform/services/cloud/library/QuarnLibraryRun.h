#pragma once

// The stand-in library's life within the process: a restart of the game in the same process (tests, a
// restarted session) drops everything it holds in memory, as a new process would. What it keeps in its
// remote folder stays.
namespace QuarnLibrary {
void Restart();
}
