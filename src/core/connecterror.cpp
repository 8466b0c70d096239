#include "core/connecterror.h"

#include "platform/jeterrors.h"

namespace ConnectError {

namespace {
int g_last = 0;
} // namespace

int last()
{
    return g_last;
}

void set(int number)
{
    g_last = number;
}

bool isAboutThePlace(int number)
{
    return number == jet::ErrorNumber::ReadOnly || number == jet::ErrorNumber::DiskFull;
}

} // namespace ConnectError
