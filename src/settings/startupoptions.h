#pragma once
// The options of the Defaults section that the program needs from its
// start: what the options dialog reads into the global state when the main
// window loads it unseen.

// Reads every option of the options window into the globals it fills
// (fonts, keys, footers, function-key colours, outline, blanking, default
// size, projector switches, default plan items, Show Monitor, mouse, the
// start-up Bible, presentations): the window's load without the window.
void ReadOptionsAtStartup();
