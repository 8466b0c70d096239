#include "presentation/runningpresentation.h"

namespace Presentation {

namespace {

RunningPresentation &current()
{
    if (!gPresentation)
        throw PresentationGone();
    return *gPresentation;
}

} // namespace

QString folderPath()
{
    return current().folderPath();
}

QString fileName()
{
    return current().fileName();
}

int viewState()
{
    return current().viewState();
}

void trySetViewState(int state)
{
    try {
        current().setViewState(state);
    } catch (const PresentationGone &) {
    }
}

void trySetAdvanceMode(int mode)
{
    try {
        current().setAdvanceMode(mode);
    } catch (const PresentationGone &) {
    }
}

} // namespace Presentation
