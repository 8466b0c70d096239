#pragma once
// A long text put into a multi-line box (QPlainTextEdit or QTextEdit) a
// part at a time. A box lays out a whole paragraph at once, and tens of
// thousands of characters without a break (or as many short lines) take
// it a tenth of a second and more, while it shows a few lines of them.
//
//   BoxText::set(box, text);        // the start now, enough to fill the box
//   BoxText::text(box);             // the whole text, what is still to come included
//
// set() puts in all of a short text. Of a long one it puts in the start,
// several times what the box can show; the rest follows (complete()) as
// soon as the operator may see or change more of it: the box takes the
// focus, is scrolled, clicked, resized larger, gets another font or a
// drop. Putting the rest in is no change of the text: no change signal,
// no undo step, the caret, selection and scroll position stay.
//
// Code that changes the box before the rest came: a change of all of it
// (setPlainText, clear) replaces the whole text and the rest is dropped;
// any other change keeps the rest after what the box holds.
class QWidget;
class QString;

namespace BoxText {

void set(QWidget *box, const QString &text);
// The whole text the box stands for, as toPlainText() will give it once
// the rest is in (line breaks as "\n").
QString text(const QWidget *box);
// Is all of it in the box?
bool isWhole(const QWidget *box);
// Puts the rest in now.
void complete(QWidget *box);

} // namespace BoxText
