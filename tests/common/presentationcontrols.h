#pragma once
// The main window's presentation controls as a test reaches them: by their
// object names, as the operator finds them on the window, and pressed or
// ticked as the operator or the program would.
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

namespace ppanel {

// The control `name` of the type asked for on `window`; a missing one
// ends the test run, since every later check would read a null pointer.
template <class Control = QWidget>
Control *control(const QObject *window, const char *name)
{
    auto *c = window->findChild<Control *>(QLatin1String(name));
    if (!c)
        qFatal("The main window has no control named %s", name);
    return c;
}

// A button of the panel clicked (nothing when it is off, as for the
// operator).
inline void click(const QObject *window, const char *name)
{
    control<QPushButton>(window, name)->click();
}

// One tick of the panel's timer `name` (Timer5 the show's watch, Timer6
// the main window back after a show).
inline void tick(const QObject *window, const char *name)
{
    QMetaObject::invokeMethod(control<QTimer>(window, name), "timeout", Qt::DirectConnection);
}

} // namespace ppanel
