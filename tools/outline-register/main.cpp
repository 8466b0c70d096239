// outline-register [-u | --keep-other] LIBRARY
// Loads a control library and calls its registration entry point (or, with
// -u, its unregistration entry point). The class registry written is the
// per-user one, or $CANTIVA_CLASS_REGISTRY when set. With --keep-other a
// registration of another library that still exists (another program
// folder's) is left as it is.
#include "outline/classregistry.h"
#include "outline/outlineinterfaces.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool unregister = args.removeAll(QStringLiteral("-u")) > 0;
    const bool keepOther = args.removeAll(QStringLiteral("--keep-other")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')) || (unregister && keepOther)) {
        std::fprintf(stderr, "usage: outline-register [-u | --keep-other] LIBRARY\n");
        return 2;
    }

    const QFileInfo file(args.first());
    if (!file.isFile()) {
        std::fprintf(stderr, "outline-register: %s: no such file\n", qPrintable(args.first()));
        return 1;
    }
    if (keepOther) {
        const QString registered =
            QSettings(outline::registry::path(), QSettings::IniFormat)
                .value(outline::registry::classKey(outline::kOutLineClassId, outline::registry::kServerValue))
                .toString();
        const QFileInfo other(registered);
        if (!registered.isEmpty() && other.isFile() && other.canonicalFilePath() != file.canonicalFilePath()) {
            std::printf("Kept the registration of %s (%s); to use %s instead, run outline-register with it\n",
                        qPrintable(other.canonicalFilePath()), qPrintable(outline::registry::path()),
                        qPrintable(file.canonicalFilePath()));
            return 0;
        }
    }
    QLibrary library(file.absoluteFilePath());
    if (!library.load()) {
        std::fprintf(stderr, "outline-register: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    const char *symbol = unregister ? outline::kUnregisterServerSymbol : outline::kRegisterServerSymbol;
    auto entry = reinterpret_cast<outline::RegisterServerFn>(library.resolve(symbol));
    if (!entry) {
        std::fprintf(stderr, "outline-register: %s has no entry point %s\n",
                     qPrintable(file.absoluteFilePath()), symbol);
        return 1;
    }
    const outline::HResult hr = entry();
    if (outline::failed(hr)) {
        std::fprintf(stderr, "outline-register: %s failed (0x%08X)\n", symbol, unsigned(hr));
        return 1;
    }
    std::printf("%s %s\n", unregister ? "Unregistered" : "Registered", qPrintable(file.absoluteFilePath()));
    return 0;
}
