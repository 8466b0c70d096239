#include "common/walkstate.h"

#include "core/module1.h"
#include "projection/projectionstate.h"
#include "projection/screen2state.h"

WalkState WalkState::now()
{
    return WalkState{projectionState().lineNo, projectionState().pageFirstLine, projectionState().verseDone, projectionState().screenFontSize, projectionState().seqPos, screen2State().bNoMoreLines};
}

QString WalkState::describe() const
{
    return QStringLiteral("line %1 first %2 done %3 size %4 step %5 end %6")
        .arg(lineNo)
        .arg(pageFirstLine)
        .arg(verseDone)
        .arg(fontSize)
        .arg(seqPos)
        .arg(noMoreLines);
}
