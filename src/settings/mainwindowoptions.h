#pragma once
// The main window's side of the options: the "Options..." command of its
// View menu, the general font on its text boxes, list and grid
// (SetUpGeneralFonts), and what the options' O.K. changes on it.
class FrmChorus;

// Adds "Options..." to the View menu and lets the options reach the window.
void InstallOptions(FrmChorus *m);

// Puts the general font (settingsState().generalFont, drawn with an installed
// face of close metrics when it is not installed) on the verse boxes, the
// notes, copyright, liturgy, notice, music, search and title boxes, the list
// grid and the category list, bold off; sizes stay. A failing control is
// skipped.
void SetUpGeneralFonts(FrmChorus *m);
