#pragma once
// The parts of the entry editor that set themselves up on the main window:
// the look controls, the preview with the verse panel, and the clipboard
// commands. setUpEditor calls them.
class FrmChorus;

namespace EditorParts {

void setUpEntryLook(FrmChorus &w);
void setUpPreview(FrmChorus &w);
void setUpClipboard(FrmChorus &w);

// Reads the list again when apply to all wrote its rows during an edit
// that has now ended.
void rereadListIfStale(FrmChorus &w);

} // namespace EditorParts
