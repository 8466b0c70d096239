#pragma once
// Rich text (RTF) for the documents the program writes, edits, prints and
// mails: a writer from a QTextDocument and a reader into one, for the
// subset those documents use:
//   \rtf1\ansi\ansicpg1252\deff0, the font table and the colour table,
//   \pard \ql \qc \qr \tx<twips>, \plain \f<n> \fs<half-points> \cf<n>
//   \b \i \ul (with \b0 \i0 \ul0 \ulnone), \tab \par \line,
//   the escapes \\ \{ \} and \'hh (Windows-1252), \u<n> for other letters.
// Groups of other destinations (stylesheets, information, pictures, \*)
// are skipped when reading. A document written and read back is the same
// document: its paragraphs with their alignment and tab stops, and its
// text with each run's font, size, colour, bold, italic and underline.
//
// Tab stops are kept in twips in the RTF and in pixels at 96 dots per inch
// in the document (QTextOption::Tab positions).
#include <QByteArray>
#include <QString>

class QTextDocument;
class QTextDocumentFragment;
class QTextCursor;

namespace Rtf {

// The whole document as RTF.
QByteArray write(const QTextDocument &doc);
// The selection of a cursor as RTF (the whole document when nothing is
// selected is the caller's choice).
QByteArray writeSelection(const QTextCursor &cursor);

// Replaces the document's contents by the RTF. False when the text is not
// RTF (it does not start with "{\rtf"); the document is then unchanged.
bool read(const QByteArray &rtf, QTextDocument &doc);
// Inserts the RTF at the cursor (replacing its selection). False when the
// text is not RTF; nothing changes then.
bool insert(const QByteArray &rtf, QTextCursor &cursor);

// Twips and document pixels (96 per inch).
inline double twipsToPixels(double twips) { return twips / 15.0; }
inline double pixelsToTwips(double pixels) { return pixels * 15.0; }

} // namespace Rtf
