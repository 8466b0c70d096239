#include "common/testenv.h"

#include <QProcessEnvironment>

namespace testenv {

static QString fromEnv(const char *name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

QString programDir() { return fromEnv("CANTIVA_PROGRAM_DIR"); }
QString sourceDir() { return fromEnv("CANTIVA_SOURCE_DIR"); }
QString binaryDir() { return fromEnv("CANTIVA_BINARY_DIR"); }

} // namespace testenv
