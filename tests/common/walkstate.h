#pragma once
// The projection's walk through an entry as it stands between pages: the
// line reached, the first line of the page shown, the part's end, the size,
// the step of the sequence and the end of the part's lines. Tests of work
// done off the screen compare it before and after: that work must leave it
// as it was.
#include <QString>

struct WalkState
{
    int lineNo = 0;
    int pageFirstLine = 0;
    bool verseDone = false;
    short fontSize = 0;
    short seqPos = 0;
    bool noMoreLines = false;

    // The walk as it stands now.
    static WalkState now();
    // "line 3 first 1 done 0 size 40 step 1 end 0", for failure messages.
    QString describe() const;

    bool operator==(const WalkState &) const = default;
};
