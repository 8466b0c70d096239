#pragma once
// The main window's live switch, run by FrmChorus::Live(State).
class FrmChorus;

// Shows (true) or hides (false) the LIVE label; a minimised window gets
// the caption "Cantiva  [LIVE]" while the label shows, else "Cantiva".
// While the small monitor is shown its LIVE bar follows the state. While a
// slide show started by the program runs, the show's watch and the N and
// P hot keys follow the state; otherwise the hot keys are made inactive and
// the watch is left alone.
void MainWindowLive(FrmChorus &w, bool state);
