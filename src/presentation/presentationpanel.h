#pragma once
// The main window's presentation panel: the PowerPoint tab (Preview, the
// file name, the slide range boxes and the thumbnail strip), the slide
// show's controls in the entry header (the advance choice, Black Screen,
// Done, Pause, Continue and the slide stepper), the slide exports and the
// watch over a running show. It owns those controls and the show's state;
// the main window, the editor, the list and the live keys reach them only
// through the calls below.
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class DataControl;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class SlideExports;
class SlideStepper;
class SlideThumbnails;

class PresentationPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The main window: a one-screen show hides it and brings it back,
        // its title says "Loading PowerPoint" while a show opens, and the
        // open dialog of Add sits on it.
        QWidget *window = nullptr;
        // The desktop's task bar shown again, or hidden for a one-screen
        // show.
        std::function<void()> showTaskBar;
        std::function<void()> hideTaskBar;
        // The keys handed to the projection (LIVE shown) or back.
        std::function<void(bool)> setLive;
        // The HOME mark shown or hidden.
        std::function<void(bool)> showHome;
        // The entry's title as its box shows it.
        std::function<QString()> entryTitle;
        // Add and Edit off while a show runs.
        std::function<void()> entryCommandsOff;
        // The tab shown (2 the PowerPoint tab).
        std::function<int()> currentTab;
        // The search box gets the focus.
        std::function<void()> focusSearch;
        // The next activation of the window follows the show.
        std::function<void()> markFromShow;
        // The notice slid in over the show, or out.
        std::function<void()> notify;
        std::function<void()> removeNotice;
        // The editor: an entry is being added; Update is offered; Add
        // given up; the sort title of a title.
        std::function<bool()> adding;
        std::function<bool()> updateOffered;
        std::function<void()> abandonAdd;
        std::function<QString(QString &title)> titleX;
    };

    // The panel of the window `host.window`; its controls are built by
    // buildTab and buildShowControls, its handlers connected by setUp.
    explicit PresentationPanel(Host host);

    // Builds the PowerPoint tab's controls on `page`.
    void buildTab(QWidget *page);
    // Builds the show's controls in the entry header `header` (hidden until
    // the PowerPoint tab shows them).
    void buildShowControls(QWidget *header);
    // Takes the entry list `list` and binds the slide range boxes to its
    // StartSlide and EndSlide.
    void bindEntryColumns(DataControl *list);
    // Connects the controls, the exports, the watch and the live keys' links.
    void setUp();

    // --- What the tabs, the list and the editor ask ---
    // The show's controls as one frame in the entry header (the tab layout
    // shows, hides and raises it).
    QWidget *showControls() const;
    // Black Screen, Done, Pause, Continue and the stepper on or off; the
    // advance choice on or off.
    void enableShowControls(bool showButtons, bool advanceChoice);
    // "Program must be later than PowerPoint 97" over the thumbnails.
    void sayNoPresentationProgram();
    // The file name box: the entry's title, emptied, or given the focus.
    void setFileTitle(const QString &title);
    void clearFileTitle();
    void focusFileTitle();
    // Preview on or off.
    void setPreviewEnabled(bool on);
    // The next presentation shown builds its thumbnails anew (a database
    // is being opened).
    void forgetSlideImages() { slideShow.bSlideImagesLoaded = false; }
    // The entry's slide range boxes (bound to StartSlide and EndSlide); the
    // editor locks and unlocks them with the entry's other boxes and reads
    // them at Update.
    std::array<QLineEdit *, 2> rangeBoxes() const;
    // The title of the entry whose show was started last.
    QString showTitle() const { return m_showTitle; }

    // The list's current row is a presentation entry: its file name and
    // thumbnails (every move of the list, also a new list); a missing file
    // empties the thumbnails without a message.
    void showRowPresentation();
    // The slide pictures and thumbnails of the presentation file `sPath`,
    // made first when they are due.
    void LoadImages(const QString &sPath);
    // Where the operator acts on a presentation entry (Display, Preview,
    // Edit): says "Cannot open ..." when its file is missing, and returns
    // whether it is.
    bool sayMissingPresentation();
    // Asks for a presentation and stores it as a new entry (Add on the
    // PowerPoint tab).
    void addPresentation();
    // A deleted presentation entry's slide pictures: the export making
    // them stops, their folder goes, the thumbnail strip is emptied.
    void removePresentationSlides(const QString &powerPointFile);
    // The open dialog of Add on the PowerPoint tab over `owner`: the chosen
    // file, empty for Cancel (tests replace it).
    static std::function<QString(QWidget *owner, const QString &initialFolder)> choosePresentationFile;

    // --- The show, as the main window and the live keys ask for it ---
    // Starts the current presentation entry's show on the projection.
    void RunPowerPoint();
    // The running show takes the keys.
    void PPFocus();
    // The running show, as the list comes back onto its entry: paused, or
    // running again when its slides advance by their timings.
    void DoPowerPointView();
    // Ends the running show without the projection coming back.
    void endSlideShow();
    // The watch over the running show (its end, the show keys) on or off.
    void watchShow(bool on);
    // The main window is back: its return after a show is no longer awaited.
    void stopReturnWatch();
    // Stops the watch and the main window's return after a show (shutdown).
    void stopWatches();

signals:
    // The operator changed the range or the advance choice: the entry is
    // being edited.
    void entryEdited();

private:
    // Focus, Validate and Pause of the advance choice, the show buttons and
    // the range boxes.
    class Controls;

    // Handlers of the tab's and the header's controls.
    void cmdShowPreview_Click();
    void ImageSlide_Click(int index);
    void ImageSlide_MouseMove(int index);
    void optManual_Click();
    void optTimed_Click();
    void lblTimings_Change();
    bool txtSlide_Validate(QLineEdit *box);
    void cmdBlack_Click();
    void cmdPause_Click();
    void cmdContinue_Click();
    void cmdDone_Click();
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    // Timer5: the show's end, its keys, a timed show kept running.
    void Timer5_Timer();
    // Timer6: the main window back after a show.
    void Timer6_Timer();
    void PollSlideShowKeys();
    bool JumpFromSlideShow(int keyCode);
    // An export has ended: the entry's range and date, its thumbnails.
    void slideExportFinished(const QString &path, qint64 ref, bool ok, int slides);
    // The show's buttons off and the advance choice on: no show runs.
    void showControlsIdle();
    // The small monitor's slide timer.
    void startSmallScreenTimer();
    void smallScreenSlideTick();

    Host m_host;
    // The entry list whose current entry the panel shows and runs.
    DataControl *m_list = nullptr;

    // The PowerPoint tab.
    QPushButton *cmdShowPreview = nullptr;
    QLineEdit *txtFile = nullptr, *txtSlideStart = nullptr, *txtSlideEnd = nullptr;
    QFrame *PicSlide = nullptr;
    QLabel *lblnoPP = nullptr;
    std::array<QLabel *, 2> lblSlide{};
    SlideThumbnails *slideThumbnails = nullptr;
    QLabel *lblPPLoading = nullptr;
    // The advance choice as stored (hidden, bound to TimedSlides).
    QLabel *lblTimings = nullptr;

    // The show's controls in the entry header.
    QGroupBox *FramePP = nullptr;
    QRadioButton *optManual = nullptr, *optTimed = nullptr;
    QPushButton *cmdBlack = nullptr, *cmdDone = nullptr, *cmdPause = nullptr, *cmdContinue = nullptr;
    SlideStepper *UpDown1 = nullptr;

    // The slide exports running while the program goes on.
    SlideExports *slideExports = nullptr;
    // 5 the slide show's watch, 6 the main window back after it.
    QTimer *Timer5 = nullptr, *Timer6 = nullptr;

    struct SlideShowState {
        short iActualSlidePosition = 0;  // slide number the running show shows
        bool bPreviewRequested = false;
        bool bOptionHasFocus = false;
        bool bSlideImagesLoaded = false; // slide thumbnails have been built
        short iSlideStart = 0;           // first slide of the running range
        QString sSlideFolder;            // slide picture folder name of the presentation
        QString sPresentationName;       // the entry's PowerPointFile less its extension
        short iLastSlidePos = 0;         // show position last seen by the watchers
        bool bAltDown = false;           // Alt seen down during the show: Alt+digit jump armed
        bool bCtrlDown = false;          // Ctrl seen down during the show: Ctrl+digit jump armed
    };
    SlideShowState slideShow;
    QString m_showTitle;
};
