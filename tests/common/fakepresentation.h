#pragma once
// A running presentation whose view state a test sets and watches.
#include "presentation/runningpresentation.h"

#include <QList>
#include <QString>

class FakePresentation : public RunningPresentation
{
public:
    FakePresentation(QString folder, QString file, int state = Running)
        : folder(std::move(folder)), file(std::move(file)), state(state)
    {
    }
    QString folderPath() const override { return gone ? throw PresentationGone() : folder; }
    QString fileName() const override { return gone ? throw PresentationGone() : file; }
    int viewState() const override { return gone ? throw PresentationGone() : state; }
    void setViewState(int s) override
    {
        if (gone)
            throw PresentationGone();
        state = s;
        sets << s;
    }

    QString folder;
    QString file;
    int state;
    bool gone = false;
    QList<int> sets; // every state set, in order
};
