#pragma once
// A window's default button: the one Enter presses when no control of the
// window takes the key. A window has one at most: making a button the
// default takes the role from every other button of its window.
class QPushButton;
class QWidget;

namespace DefaultButton {

// Makes the button its window's default (on) or takes the role from it.
void set(QPushButton *button, bool on = true);
// The window's default button when it can be pressed (enabled and shown),
// else nullptr.
QPushButton *pressable(QWidget *window);
// The button Enter presses in the window: a push button that has the
// keyboard focus presses itself; otherwise the default button, when it can
// be pressed.
QPushButton *forEnter(QWidget *window);

} // namespace DefaultButton
