#include "presentation/presentationengine.h"

#include "presentation/slideexport.h"
#include "presentation/slidefiles.h"

#include "platform/numbertext.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

// ---- The show window --------------------------------------------------------

SlideShowWindow::SlideShowWindow(EnginePresentation *presentation, SlideShowView *view)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_presentation(presentation), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(kTitle + QStringLiteral(" - ") + presentation->name());
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(view, &SlideShowView::changed, this, [this] { update(); });
}

void SlideShowWindow::setPlace(double left, double top, double width, double height)
{
    setGeometry(qRound(left / 0.75), qRound(top / 0.75), qRound(width / 0.75), qRound(height / 0.75));
}

QPixmap SlideShowWindow::picture(int slide)
{
    auto it = m_pictures.constFind(slide);
    if (it != m_pictures.constEnd())
        return *it;
    QPixmap p(SlideFiles::slidePicture(m_presentation->slideFolder(), slide));
    m_pictures.insert(slide, p);
    return p;
}

void SlideShowWindow::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int state = m_view->state();
    if (state == SlideShowView::WhiteScreen) {
        g.fillRect(rect(), Qt::white);
        return;
    }
    g.fillRect(rect(), Qt::black);
    if (state == SlideShowView::BlackScreen || state == SlideShowView::Done)
        return;
    const QPixmap p = picture(m_view->currentSlide());
    if (p.isNull())
        return;
    const QSize s = p.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((QWidget::width() - s.width()) / 2, (QWidget::height() - s.height()) / 2), s);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPixmap(target, p);
}

void SlideShowWindow::keyPressEvent(QKeyEvent *e)
{
    SlideShowView *v = m_view;
    switch (e->key()) {
    case Qt::Key_B:
        v->setState(v->state() == SlideShowView::BlackScreen ? SlideShowView::Running : SlideShowView::BlackScreen);
        break;
    case Qt::Key_W:
        v->setState(v->state() == SlideShowView::WhiteScreen ? SlideShowView::Running : SlideShowView::WhiteScreen);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        v->next();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        v->previous();
        break;
    case Qt::Key_Escape:
        v->exit();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void SlideShowWindow::mousePressEvent(QMouseEvent *)
{
    m_view->next();
}

// ---- The presentation --------------------------------------------------------------

EnginePresentation::EnginePresentation(PresentationApp *app, const QString &fullName, const QString &slideFolder,
                                       const SlideDeck &deck)
    : m_app(app), m_fullName(fullName), m_slideFolder(slideFolder), m_deck(deck)
{
}

EnginePresentation::~EnginePresentation()
{
    if (m_window)
        delete m_window.data();
}

QString EnginePresentation::name() const
{
    return QFileInfo(m_fullName).fileName();
}

QString EnginePresentation::path() const
{
    return QFileInfo(m_fullName).absolutePath();
}

SlideShowWindow *EnginePresentation::run()
{
    if (!m_open)
        throw PresentationGone();
    if (m_window)
        delete m_window.data();
    auto *view = new SlideShowView(m_deck, settings);
    m_window = new SlideShowWindow(this, view);
    view->setParent(m_window);
    connect(view, &SlideShowView::ended, this, [this] {
        // The window goes with the show; the windowless presentation closes.
        if (m_window)
            m_window->close();
        close();
    });
    m_window->show();
    return m_window;
}

SlideShowWindow *EnginePresentation::slideShowWindow() const
{
    if (!m_open || !m_window)
        throw PresentationGone();
    return m_window;
}

SlideShowView *EnginePresentation::view() const
{
    return slideShowWindow()->view();
}

int EnginePresentation::viewState() const
{
    return view()->state();
}

void EnginePresentation::setViewState(int state)
{
    view()->setState(state);
}

void EnginePresentation::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_window && m_window->view()->state() != SlideShowView::Done)
        m_window->view()->exit();
    if (m_window)
        m_window->close();
    if (m_app)
        m_app->closed(this);
}

// ---- The application ----------------------------------------------------------------

PresentationApp::PresentationApp(QObject *parent) : QObject(parent) {}

PresentationApp::~PresentationApp()
{
    for (const auto &p : m_open)
        p->m_app = nullptr;
}

std::shared_ptr<EnginePresentation> PresentationApp::item(int index) const
{
    if (index < 1 || index > m_open.size())
        return nullptr;
    return m_open[index - 1];
}

std::shared_ptr<EnginePresentation> PresentationApp::open(const QString &file, const QString &slideFolder)
{
    if (!QFileInfo::exists(file))
        return nullptr;
    // The show never waits for an export: without pictures (not made yet,
    // or being made) the presentation cannot be opened.
    const int pictures = SlideFiles::pictureCount(slideFolder);
    if (pictures == 0)
        return nullptr;
    auto p = std::make_shared<EnginePresentation>(this, QFileInfo(file).absoluteFilePath(), slideFolder,
                                                  SlideDeck::load(slideFolder, pictures));
    m_open.append(p);
    return p;
}

void PresentationApp::quit()
{
    const auto open = m_open;
    for (const auto &p : open)
        p->close();
}

void PresentationApp::closed(EnginePresentation *p)
{
    for (int i = 0; i < m_open.size(); ++i) {
        if (m_open[i].get() == p) {
            // The caller may hold the last reference: release it later.
            std::shared_ptr<EnginePresentation> keep = m_open.takeAt(i);
            QTimer::singleShot(0, this, [keep] {});
            emit presentationClosed();
            return;
        }
    }
}

QString PresentationApp::operatingSystem()
{
    return QStringLiteral("%1").arg(QSysInfo::kernelType(), -17) + QSysInfo::kernelVersion();
}

bool PresentationApp::noRestartOn(const QString &operatingSystem)
{
    if (operatingSystem.trimmed().isEmpty())
        return true;
    return NumberText::leadingNumber(operatingSystem.mid(17)) > 4.9;
}

PresentationApp *presentationApp()
{
    if (!gPPApp && SlideExport::toolsPresent())
        gPPApp = new PresentationApp;
    return gPPApp;
}
