#pragma once
// The parts of the entry editor that set themselves up on the main window:
// the look controls, the preview with the verse panel, the clipboard
// commands and the entry boxes' own key and focus handling. setUpEditor
// calls them.
#include "editor/entryfields.h"

#include <array>

class FrmChorus;
class QPlainTextEdit;

namespace EditorParts {

void setUpEntryLook(FrmChorus &w);
void setUpPreview(FrmChorus &w);
void setUpClipboard(FrmChorus &w);
void setUpBoxEvents(FrmChorus &w);

// Which verse boxes hold text (a blank or a line break counts).
EntryFields::FilledBoxes filledBoxes(const std::array<QPlainTextEdit *, 10> &boxes);

// Reads the list again when apply to all wrote its rows during an edit
// that has now ended.
void rereadListIfStale(FrmChorus &w);

} // namespace EditorParts
