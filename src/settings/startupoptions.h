#pragma once
// The options of the Defaults section that the program needs from its
// start: what the options dialog reads into the global state when the main
// window loads it unseen.

// Reads the options into the globals they fill (general font, outline
// switch, colours and depth, blanking colour, Show Monitor, mouse commands,
// the start-up Bible, presentation moving and previews, projector switches).
void ReadOptionsAtStartup();
