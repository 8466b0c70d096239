#pragma once
// The fonts of the projection's small labels, made ready before the first
// Display.
//
// The first Display was the first to ask for the fonts of the music line,
// the copyright and credit lines, the sequence letters and the hidden
// label that follows the text size: each font was looked up among the
// installed ones and opened (about half a millisecond each), and every
// letter drawn was rendered for the first time, between the key and the
// page on the projector. Qt keeps an opened font and its rendered letters
// for the whole program, so asked once here, while the program rests,
// every Display finds them ready. Nothing is shown or changed: the letters
// are drawn on an image of their own.
class QFont;
class QString;
class Screen2;

namespace FontsAhead {

// Opens `font` and renders each of `letters` in it once, on an image of
// its own.
void draw(const QFont &font, const QString &letters);

// The fonts the projection `w` (made and not shown) draws its footers and
// sequence letters in, one a call from `next` (0 the first) on, with
// `texts` (the entry's footer texts) and the printable ASCII letters drawn
// in them; then the hidden label's font at `textPoints`, the size the
// entry's text is fitted at (opened and measured only: that label is never
// drawn). `next` moves on; true once all are ready.
bool prepare(Screen2 *w, float textPoints, const QString &texts, int &next);

} // namespace FontsAhead
