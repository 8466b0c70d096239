#pragma once
// The main window's basic live switch, run by the tabs and activation
// until the window's full Live(State) is connected to FrmChorus::liveHook.
class FrmChorus;

// Shows (true) or hides (false) the LIVE label; a minimised window gets
// the caption "Cantiva  [LIVE]" while the label shows, else "Cantiva".
// While a slide show started by the program runs, the slide-show watch
// timer Timer5 runs with the state.
void MainWindowLive(FrmChorus &w, bool state);
