#pragma once
// An object given its name where it is made: the panels name each control
// after the member that held it, and tests and tools find it by that name.
#include <QLatin1String>
#include <QObject>

template <class T>
T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}
