#pragma once
// The presentation of the running (or last) slide show, as the rest of the
// program sees it. The presentation engine implements it; the main window
// reads the show's folder and file name and reads and steers the state of
// the show's view.
//
// Every call throws PresentationGone when the presentation or its show
// window is gone. No presentation at all (no show has run yet) counts as
// gone too: the free functions below treat an empty gPresentation that way.
#include <QString>
#include <QtGlobal>

#include <memory>
#include <stdexcept>

class PresentationGone : public std::runtime_error
{
public:
    PresentationGone() : std::runtime_error("the presentation or its show window is gone") {}
};

class RunningPresentation
{
public:
    // States of the show's view.
    enum ViewState { Running = 1, Paused = 2, BlackScreen = 3, WhiteScreen = 4, Done = 5 };

    virtual ~RunningPresentation() = default;
    // The folder that holds the presentation file, as the engine reports it.
    virtual QString folderPath() const = 0;
    // The presentation's file name, without its folder.
    virtual QString fileName() const = 0;
    virtual int viewState() const = 0;
    virtual void setViewState(int state) = 0;
    // How the show moves on: 1 by the operator, 2 by the slides' timings.
    enum AdvanceMode { ManualAdvance = 1, UseSlideTimings = 2 };
    virtual void setAdvanceMode(int mode) { Q_UNUSED(mode); }
};

// The presentation of the running (or last) slide show.
inline std::shared_ptr<RunningPresentation> gPresentation;

namespace Presentation {

// The calls on gPresentation; they throw PresentationGone when there is none.
QString folderPath();
QString fileName();
int viewState();
// Sets the view state; a show that is gone is left alone.
void trySetViewState(int state);
// Sets the show's advance mode; a show that is gone is left alone.
void trySetAdvanceMode(int mode);

} // namespace Presentation
