#include "projection/projectionhost.h"

namespace {

ProjectionHost *&attached()
{
    static ProjectionHost *host = nullptr;
    return host;
}

} // namespace

void attachProjectionHost(ProjectionHost *host)
{
    attached() = host;
}

void detachProjectionHost(ProjectionHost *host)
{
    if (attached() == host)
        attached() = nullptr;
}

ProjectionHost *projectionHost()
{
    return attached();
}
