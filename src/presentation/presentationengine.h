#pragma once
// Our presentation engine, the program's presentation program: it opens a
// presentation from its exported slide pictures (SlideExport), runs its
// show in a full-screen window of its own and reports the show's state,
// position and end. The application object gPPApp counts the open
// presentations; a presentation whose show ends is closed, and the
// application says so at once (presentationClosed) besides the count
// falling.
#include "presentation/runningpresentation.h"
#include "presentation/slideshowview.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class PresentationApp;
class EnginePresentation;

// The show's full-screen window: the current slide's picture, scaled to
// fit on black, or a black or white screen. Its keys act on the show: B
// black, W white, Enter, Space, Right, Down and Page Down next, Left, Up,
// Page Up and Backspace previous, Esc ends it; a click moves on.
class SlideShowWindow : public QWidget
{
    Q_OBJECT
public:
    SlideShowWindow(EnginePresentation *presentation, SlideShowView *view);
    SlideShowView *view() const { return m_view; }
    // Position and size in points (pixels x 0.75).
    double left() const { return x() * 0.75; }
    double top() const { return y() * 0.75; }
    double width() const { return QWidget::width() * 0.75; }
    double height() const { return QWidget::height() * 0.75; }
    void setPlace(double left, double top, double width, double height);
    // The picture of a slide, read once.
    QPixmap picture(int slide);

    static inline const QString kTitle = QStringLiteral("PowerPoint Slide Show");

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    EnginePresentation *m_presentation;
    SlideShowView *m_view;
    QHash<int, QPixmap> m_pictures;
};

class EnginePresentation : public QObject, public RunningPresentation
{
    Q_OBJECT
public:
    EnginePresentation(PresentationApp *app, const QString &fullName, const QString &slideFolder, const SlideDeck &deck);
    ~EnginePresentation() override;

    // RunningPresentation
    QString folderPath() const override { return path(); }
    QString fileName() const override { return name(); }
    int viewState() const override;
    void setViewState(int state) override;
    void setAdvanceMode(int mode) override { settings.advanceMode = mode; }

    QString fullName() const { return m_fullName; }
    QString name() const;
    QString path() const;
    QString slideFolder() const { return m_slideFolder; }
    int slidesCount() const { return m_deck.count; }
    const SlideDeck &deck() const { return m_deck; }
    bool readOnly() const { return true; }
    bool saved = false;

    SlideShowSettings settings;
    // Starts the show on the settings and gives its window (shown full
    // screen on the screen holding `place`, in pixels, when it is valid).
    SlideShowWindow *run();
    // The show's window; throws PresentationGone when no show runs.
    SlideShowWindow *slideShowWindow() const;
    SlideShowView *view() const;
    bool isOpen() const { return m_open; }
    // Closes the presentation (its show ends).
    void close();

private:
    friend class PresentationApp;
    PresentationApp *m_app;
    QString m_fullName;
    QString m_slideFolder;
    SlideDeck m_deck;
    QPointer<SlideShowWindow> m_window;
    bool m_open = true;
};

class PresentationApp : public QObject
{
    Q_OBJECT
public:
    explicit PresentationApp(QObject *parent = nullptr);
    ~PresentationApp() override;

    // The presentations open now, in the order they were opened.
    int presentationsCount() const { return int(m_open.size()); }
    std::shared_ptr<EnginePresentation> item(int index) const; // from 1
    // Opens `file` read-only and without a window from the pictures in
    // `slideFolder`. Null when the file is missing or the folder holds no
    // picture (the export has not made them yet).
    std::shared_ptr<EnginePresentation> open(const QString &file, const QString &slideFolder);
    // Ends every show and closes every presentation.
    void quit();
    // The system the shows run on, laid out as "<kind, 17 characters
    // wide><version>": the kernel's type and version here.
    static QString operatingSystem();
    // Whether a show that stopped running is left alone rather than set
    // running again when the program's own windows take the focus: on
    // systems numbered above 4.9 (read from the operating-system text's
    // 18th character), or when there is no such text.
    static bool noRestartOn(const QString &operatingSystem);

signals:
    // A presentation was closed (its show ended); the count has fallen.
    void presentationClosed();

private:
    friend class EnginePresentation;
    void closed(EnginePresentation *p);
    QList<std::shared_ptr<EnginePresentation>> m_open;
};

// The application object; made at start-up when the tools are there.
inline PresentationApp *gPPApp = nullptr;
// Makes gPPApp when it does not exist yet; null when the tools are missing.
PresentationApp *presentationApp();
