#pragma once
// Helpers of the Outline tests: the built library and a class registry of
// the test's own.
#include "common/testenv.h"
#include "outline/outlineinterfaces.h"

#include <QLibrary>
#include <QString>
#include <QtGlobal>

namespace outlinetest {

inline QString libraryPath()
{
    return testenv::programDir() + QStringLiteral("/libOutline.so");
}

// Points the class registry at `file` (for this process and the tools it
// starts).
inline void useRegistry(const QString &file)
{
    qputenv("CANTIVA_CLASS_REGISTRY", file.toLocal8Bit());
}

// The library's entry point `symbol` (the library stays loaded).
template <typename Fn>
inline Fn entryPoint(const char *symbol)
{
    static QLibrary library(libraryPath());
    if (!library.isLoaded() && !library.load())
        return nullptr;
    return reinterpret_cast<Fn>(library.resolve(symbol));
}

// Registers the library in the current registry through its own entry point.
inline bool registerLibrary()
{
    auto fn = entryPoint<outline::RegisterServerFn>(outline::kRegisterServerSymbol);
    return fn && outline::succeeded(fn());
}

} // namespace outlinetest
