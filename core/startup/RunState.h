#pragma once

// The game keeps a few flags for the whole run (whether start-up has loaded the first scene, the loading
// screen's next scene, the saved mandalas, the audio engine's state). A fresh run in the same process, as
// tests and a restarted session make, starts from here.
void ResetRunState();
