#pragma once
// A window's controls as a test reaches them: by their object names, as
// the operator finds them on the window, and pressed, triggered or ticked
// as the operator or the program would.
#include <QAction>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

namespace controls {

// The control `name` of the type asked for on `window`; a missing one
// ends the test run, since every later check would read a null pointer.
template <class Control = QWidget>
Control *control(const QObject *window, const char *name)
{
    auto *c = window->findChild<Control *>(QLatin1String(name));
    if (!c)
        qFatal("The window has no control named %s", name);
    return c;
}

// A button clicked (nothing when it is off, as for the operator).
inline void click(const QObject *window, const char *name)
{
    control<QPushButton>(window, name)->click();
}

// A menu command chosen (nothing when it is off).
inline void trigger(const QObject *window, const char *name)
{
    control<QAction>(window, name)->trigger();
}

// One tick of the timer `name`.
inline void tick(const QObject *window, const char *name)
{
    QMetaObject::invokeMethod(control<QTimer>(window, name), "timeout", Qt::DirectConnection);
}

} // namespace controls
