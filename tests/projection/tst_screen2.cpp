// The projection window on the two-screen offscreen setup: where it lands
// and how it looks, loading the main window's current entry onto it (size,
// font, region, picture, lines, first step, passage), page fitting with the
// real OutLine label in Arial, the size box, the end of a part, activation,
// and a grabbed page.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "bible/biblepanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "library/projectionlink.h"
#include "pictures/viewregions.h"
#include "platform/boxtext.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/vkeys.h"
#include "projection/pagelines.h"
#include "projection/projectioncolour.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include "platform/twipslabel.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kDarkGreen = 0x004000;

// The projection geometry of a dual-screen setup with the operator's
// 1024 x 768 primary screen.
void dualScreen(int widthPx, int heightPx)
{
    screenGeometry().dualScreen = true;
    screenGeometry().primaryWidth = 15360;
    screenGeometry().primaryHeight = 11520;
    screenGeometry().screenW = screenGeometry().displayW = widthPx * 15;
    screenGeometry().screenH = screenGeometry().displayH = heightPx * 15;
    screenGeometry().fontScale = widthPx == 800 ? 1.0f : 0.74f;
    screenGeometry().footerFontSize = screenGeometry().displayH > 9999 ? 12 : 10;
}

void setRegion(int view, int left, int top, int width, int height, short justify)
{
    for (QVector<int> *v : {&viewRegions().left, &viewRegions().top, &viewRegions().width, &viewRegions().height, &viewRegions().fontColour})
        if (v->size() <= view)
            v->resize(view + 1);
    if (viewRegions().justify.size() <= view)
        viewRegions().justify.resize(view + 1);
    viewRegions().left[view] = left;
    viewRegions().top[view] = top;
    viewRegions().width[view] = width;
    viewRegions().height[view] = height;
    viewRegions().justify[view] = justify;
}

int countNear(const QImage &img, const QRect &area, const QColor &c, int tolerance = 40)
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) <= tolerance && qAbs(p.green() - c.green()) <= tolerance
                && qAbs(p.blue() - c.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// What the operator types or picks for a new entry besides its parts and
// sequence.
struct Look
{
    QString size = QStringLiteral("40");
    QString font = QStringLiteral("Arial");
    QString title;
    QString key, music, copyright;
    QString picture; // the picture's key, as the pictures dialog leaves it
};

QString pageOf(const QString &caption)
{
    return QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

} // namespace

class TstScreen2 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder; // the program folder: entry database, Pictures
    FrmChorus *m = nullptr;
    std::unique_ptr<MsgBoxRecorder> m_boxes;

    int m_made = 0; // entries made so far: each gets a title of its own

    // An entry made as the operator makes it on the Songs tab: Add, its
    // parts, sequence, size, music line and copyright typed, its font
    // picked, Update. The list then stands on it, its boxes filled by the
    // move. The options' default colours (yellow on `back`) and view are
    // a new entry's look.
    bool makeEntry(const QStringList &parts, const QString &sequence, const Look &look = Look{}, int back = 0)
    {
        displaySettings().defForeColour = kYellow;
        displaySettings().defBackColour = back;
        displaySettings().defFontSize = 40;
        displaySettings().defFont = QStringLiteral("Arial");
        m->SSTab1->setCurrentIndex(0);
        m->editorPanel()->cmdAdd_Click();
        if (!m->editorPanel()->adding())
            return false;
        editorControls(m).txtTitle->setText(look.title.isEmpty() ? QStringLiteral("Entry %1").arg(++m_made) : look.title);
        for (int i = 0; i < 10; ++i)
            editorControls(m).txtVerse[std::size_t(i)]->setPlainText(i < parts.size() ? parts[i] : QString());
        editorControls(m).txtSequence->setText(sequence);
        editorControls(m).txtFontSize->setText(look.size);
        const int font = editorControls(m).lstFonts->findText(look.font);
        if (font >= 0) {
            editorControls(m).lstFonts->setCurrentIndex(font);
            m->editorPanel()->lstFonts_Click();
        } else {
            // A font this system lacks: the entry carries its name, as one
            // made on another system does.
            editorControls(m).txtFont->setText(look.font);
        }
        editorControls(m).txtKey->setText(look.key);
        editorControls(m).txtMusic->setText(look.music);
        editorControls(m).txtCopyright->setText(look.copyright);
        editorControls(m).chkOutline->setChecked(true);
        if (!look.picture.isEmpty())
            editorControls(m).lblPictureFile->setText(look.picture);
        m->editorPanel()->cmdUpdate_Click();
        return !m->editorPanel()->adding();
    }

    // The Ref of the list's current entry.
    int currentRef() const { return m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt(); }

    Screen2 *loadEntry()
    {
        Screen2 *w = screen2();
        w->GetNextsong();
        return w;
    }

    // Down on the projection shown, as the operator pages on.
    static void pressDown() { MainWindowFixture::key(Vk::Down); }
    static void pressUp() { MainWindowFixture::key(Vk::Up); }

private slots:
    void initTestCase()
    {
        QVERIFY(OutlineHost::startupProblem().isEmpty());
        m_boxes = std::make_unique<MsgBoxRecorder>();
        QVERIFY(m_folder.isValid());
        SetProgramFolder(m_folder.path());
        const QString db = m_folder.filePath(QStringLiteral("VezurEZ3.sdb"));
        QVERIFY(fixtures::createEntryDatabase(db));

        // Pictures, stored on disk in another letter case than their keys.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Pictures/Favourites")));
        QImage red(80, 60, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        QVERIFY(red.save(m_folder.filePath(QStringLiteral("Pictures/Favourites/Red.PNG")), "PNG"));
        QImage clear(80, 60, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QVERIFY(clear.save(m_folder.filePath(QStringLiteral("Pictures/Favourites/Clear.png")), "PNG"));
        QFile wmf(m_folder.filePath(QStringLiteral("Pictures/Favourites/Cross.wmf")));
        QVERIFY(wmf.open(QIODevice::WriteOnly));
        wmf.write(QByteArray::fromHex("d7cdc69a000000000000"));
        wmf.close();

        m = mainwindow::loadOn(db);
        QVERIFY(m && m->loadSucceeded());
        unloadFrmSplash();
        // Every measurement below is in Arial.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    }

    void init()
    {
        // The projection tests' start, with a taller region, the outline
        // in blue and white and no passage met before.
        MainWindowFixture::resetGlobals();
        setRegion(1, 600, 450, 10800, 7470, 2);
        settingsState().outlineColour1 = kBlue;
        settingsState().outlineColour2 = kWhite;
        bibleState().verseSetPending = false;
        bibleState().lastRef = 0;
        QVERIFY(makeEntry({QString(), QStringLiteral("A")}, QStringLiteral("1")));
    }

    void cleanup()
    {
        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join(QLatin1Char('|'))));
    }

    void cleanupTestCase() { mainwindow::tearDown(); }

    // ---- The window ------------------------------------------------------

    void windowCoversTheProjection_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("screen");
        QTest::newRow("dual screen") << true << QRect(1024, 0, 800, 600) << "Projector";
        QTest::newRow("single screen") << false << QRect(0, 0, 1024, 768) << "Operator";
    }
    void windowCoversTheProjection()
    {
        QFETCH(bool, dual);
        QFETCH(QRect, place);
        QFETCH(QString, screen);
        if (!dual) {
            screenGeometry().dualScreen = false;
            screenGeometry().screenW = screenGeometry().displayW = screenGeometry().primaryWidth;
            screenGeometry().screenH = screenGeometry().displayH = screenGeometry().primaryHeight;
            screenGeometry().fontScale = 0.74f;
        }
        DisplayOnProjection();
        Screen2 *w = screen2();
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), place);
        QCOMPARE(w->screen()->name(), screen);
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w->parentWidget(), static_cast<QWidget *>(m));
        for (QWidget *c : std::initializer_list<QWidget *>{w, w->Image1, w->lblCopyright, w->lblCantiva})
            QCOMPARE(c->cursor().shape(), Qt::BlankCursor);
        QCOMPARE(projectionState().shownRef, currentRef());
        QVERIFY(w->lblScreen[0]->isVisible());
        QCOMPARE(w->lblScreen[0]->caption(), QStringLiteral("A"));
    }

    // Esc destroys the window; its variables and the projection state live
    // on, and the next Display builds the window again from its design.
    void stateOutlivesTheWindow()
    {
        DisplayOnProjection();
        Screen2 *first = screen2();
        first->bAllowNextPage = true;
        first->lblCantiva->show();
        const int fore = screen2State().lOriginalForeColour;
        QCOMPARE(fore, kYellow);
        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen2Loaded());

        Screen2 *second = screen2();
        QVERIFY(second->bAllowNextPage);
        QCOMPARE(screen2State().lOriginalForeColour, fore);
        QVERIFY(second->lblCantiva->isHidden());
        QCOMPARE(second->lblScreen[0]->caption(), QString());
    }

    // Esc keeps the native window for the next Display (a projector's
    // drawing surface is made once), but the next Display finds the window
    // as a new one: its controls, timers and own state made anew.
    void windowKeptForTheNextDisplay()
    {
        QVERIFY(makeEntry({QString(), QStringLiteral("HELLO\nWORLD")}, QStringLiteral("1"), Look{}, kDarkGreen));
        DisplayOnProjection();
        QPointer<Screen2> first = screen2();
        const WId native = first->winId();
        QPointer<QWidget> text = first->lblScreen[0]->widget();
        QPointer<QTimer> timer = first->Timer2;
        first->lblCantiva->show();
        first->Timer2->start();
        first->bTypingReference = true;
        QCOMPARE(first->backColor(), kDarkGreen);

        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen2Loaded());
        QVERIFY(first && first->isHidden());
        QVERIFY(!first->Timer2->isActive());

        Look pictured;
        pictured.picture = QStringLiteral("Favourites\\Red.png");
        QVERIFY(makeEntry({QString(), QStringLiteral("AGAIN")}, QStringLiteral("1"), pictured));
        DisplayOnProjection();
        Screen2 *second = screen2();
        QCOMPARE(second, first.data());
        QCOMPARE(second->winId(), native);
        QVERIFY(second->isVisible());
        QVERIFY2(!text && !timer, "the controls and timers of the last Display are gone");
        QVERIFY(second->lblCantiva->isHidden());
        QVERIFY(!second->bTypingReference);
        QCOMPARE(pageOf(second->lblScreen[0]->caption()), QStringLiteral("AGAIN"));
        // The picture covers the window; the colour of the last Display is
        // not the window's any more.
        QVERIFY(!second->autoFillBackground());
        const QImage img = second->grab().toImage();
        QCOMPARE(countNear(img, QRect(0, 0, 800, 20), QColor(255, 0, 0), 0), 800 * 20);
    }

    // The entry list clears the next-page flag at every move, which creates
    // the window hidden; it counts as shown only once Display shows it.
    void entryListReachesTheWindow()
    {
        QVERIFY(!screen2Loaded());
        QVERIFY(!ProjectionLink::screen2Visible());
        ProjectionLink::setAllowNextPage(true);
        QVERIFY(screen2Loaded());
        QVERIFY(screen2()->bAllowNextPage);
        QVERIFY(!screen2()->isVisible());
        QCOMPARE(screen2()->parentWidget(), static_cast<QWidget *>(m));
        QVERIFY(!ProjectionLink::screen2Visible());
        ProjectionLink::setAllowNextPage(false);
        QVERIFY(!screen2()->bAllowNextPage);
        DisplayOnProjection();
        QVERIFY(ProjectionLink::screen2Visible());
    }

    // Activation re-arms notice paging, stops the footer timer and places
    // the footers for the projection.
    void activation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entryType");
        QTest::addColumn<bool>("pagingRuns");
        QTest::addColumn<float>("referenceSize");
        QTest::newRow("notice at 800") << 800 << "Notice" << true << 16.0f;
        QTest::newRow("song at 1024") << 1024 << "Song" << false << 18.0f;
    }
    void activation()
    {
        QFETCH(int, width);
        QFETCH(QString, entryType);
        QFETCH(bool, pagingRuns);
        QFETCH(float, referenceSize);
        dualScreen(width, width == 800 ? 600 : 768);
        projectionState().entryType = entryType;
        displaySettings().autoPageSecs = 7;
        Screen2 *w = screen2();
        w->Timer2->start();
        w->Form_Activate();
        QCOMPARE(w->Timer1->interval(), 7000);
        QCOMPARE(w->Timer1->isActive(), pagingRuns);
        QVERIFY(!w->Timer2->isActive());
        QCOMPARE(w->olBibleVerse->font()->size(), referenceSize);
        QVERIFY(w->olBibleVerse->font()->bold());
        QCOMPARE(w->lblCantiva->y(), qRound((screenGeometry().screenH - 400) / 15.0));
        QCOMPARE(w->lblCopyright->y(), qRound((screenGeometry().screenH - 1250) / 15.0));
        QCOMPARE(w->lblCopyright->width(), (screenGeometry().screenW - 400) / 15);
        QCOMPARE(w->lblCopyright->font().pointSizeF(), double(screenGeometry().footerFontSize));
    }

    // Getting the focus puts the main window live in dual-screen mode only.
    void focusMakesLiveOnItsOwnScreen_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::newRow("dual screen") << true;
        QTest::newRow("single screen") << false;
    }
    void focusMakesLiveOnItsOwnScreen()
    {
        QFETCH(bool, dual);
        screenGeometry().dualScreen = dual;
        controls::control<QLabel>(m, "lblLive")->hide();
        screen2()->Form_GotFocus();
        QCOMPARE(!controls::control<QLabel>(m, "lblLive")->isHidden(), dual);
        controls::control<QLabel>(m, "lblLive")->hide();
    }

    // ---- Loading an entry --------------------------------------------------

    // The size box: a size below 2 (empty, 0, 1, no number) becomes "40";
    // the label gets size / screenGeometry().fontScale.
    void sizeRules_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("applied");
        QTest::newRow("0") << 800 << "0" << "40" << 40 << 40.0;
        QTest::newRow("empty") << 800 << "" << "40" << 40 << 40.0;
        QTest::newRow("1") << 800 << "1" << "40" << 40 << 40.0;
        // Typed into the size box of the entry on the list (Update refuses
        // it): the projection reads the box as it is.
        QTest::newRow("no number") << 800 << "large" << "40" << 40 << 40.0;
        QTest::newRow("2 stays") << 800 << "2" << "2" << 2 << 2.0;
        QTest::newRow("36") << 800 << "36" << "36" << 36 << 36.0;
        QTest::newRow("40 at 1024") << 1024 << "40" << "40" << 40 << 40 / 0.74;
        QTest::newRow("0 at 1024") << 1024 << "0" << "40" << 40 << 40 / 0.74;
    }
    void sizeRules()
    {
        QFETCH(int, width);
        QFETCH(QString, box);
        QFETCH(QString, boxAfter);
        QFETCH(int, size);
        QFETCH(double, applied);
        dualScreen(width, width == 800 ? 600 : 768);
        const bool number = NumberText::leadingNumber(box) > 0 || box.isEmpty() || box.startsWith(QLatin1Char('0'));
        Look look;
        look.size = number ? box : QStringLiteral("40");
        QVERIFY(makeEntry({QString(), QStringLiteral("A")}, QStringLiteral("1"), look));
        if (!number)
            editorControls(m).txtFontSize->setText(box);
        Screen2 *w = loadEntry();
        QCOMPARE(editorControls(m).txtFontSize->text(), boxAfter);
        QCOMPARE(projectionState().screenFontSize, short(size));
        QCOMPARE(projectionState().entryFontSize, short(size));
        QVERIFY(qAbs(w->lblScreen[0]->font()->size() - applied) < 0.01);
        QVERIFY(qAbs(w->lblTest->font().pointSizeF() - applied) < 0.01);
        QVERIFY(w->lblScreen[0]->font()->bold());
        QVERIFY(!w->lblScreen[0]->font()->italic());
    }

    // Arial Black is shown at 45 for 44 and at 57 for 56; the size the entry
    // is later compared with is the one shown, so nothing counts as changed.
    void arialBlackSizes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("shown");
        QTest::newRow("44") << "44" << 45;
        QTest::newRow("56") << "56" << 57;
        QTest::newRow("45") << "45" << 45;
    }
    void arialBlackSizes()
    {
        QFETCH(QString, box);
        QFETCH(int, shown);
        Look look;
        look.size = box;
        look.font = QStringLiteral("Arial Black");
        QVERIFY(makeEntry({QString(), QStringLiteral("A")}, QStringLiteral("1"), look));
        // This system has no Arial Black and shows the entry in Arial; one
        // that has it shows it in its own name.
        if (editorControls(m).lblTest->font().family() != look.font) {
            QFont f = editorControls(m).lblTest->font();
            f.setFamily(look.font);
            editorControls(m).lblTest->setFont(f);
        }
        Screen2 *w = loadEntry();
        QCOMPARE(w->lblScreen[0]->font()->name(), QStringLiteral("Arial Black"));
        QCOMPARE(projectionState().screenFontSize, short(shown));
        QCOMPARE(projectionState().entryFontSize, projectionState().screenFontSize);
        QCOMPARE(w->lblScreen[0]->font()->size(), float(shown));
    }

    // At 1024 x 768 (scale 0.74) the region is clamped and written back.
    void regionIsClamped_data()
    {
        QTest::addColumn<QList<int>>("region"); // left, top, width, height
        QTest::addColumn<QList<int>>("clamped");
        QTest::newRow("too high") << QList<int>{500, 0, 10000, 12000} << QList<int>{500, 0, 10000, 10304};
        QTest::newRow("past the right") << QList<int>{6000, 500, 10000, 8000} << QList<int>{405, 500, 10000, 8000};
        QTest::newRow("past the bottom") << QList<int>{500, 4000, 10000, 8000} << QList<int>{500, 270, 10000, 8000};
    }
    void regionIsClamped()
    {
        QFETCH(QList<int>, region);
        QFETCH(QList<int>, clamped);
        dualScreen(1024, 768);
        setRegion(1, region[0], region[1], region[2], region[3], 2);
        Screen2 *w = loadEntry();
        QCOMPARE((QList<int>{viewRegions().left[1], viewRegions().top[1], viewRegions().width[1], viewRegions().height[1]}), clamped);
        QCOMPARE(w->lblScreen[0]->left(), double(clamped[0]));
    }

    void alignmentFromJustify_data()
    {
        QTest::addColumn<int>("justify");
        QTest::addColumn<int>("alignment");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("4") << 4 << 0;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("6") << 6 << 2;
    }
    void alignmentFromJustify()
    {
        QFETCH(int, justify);
        QFETCH(int, alignment);
        viewRegions().justify[1] = short(justify);
        Screen2 *w = loadEntry();
        QCOMPARE(int(w->lblScreen[0]->alignment()), alignment);
    }

    // The picture is looked up without regard to letter case; a missing or
    // unreadable one (.wmf) shows the entry's background colour.
    void backgroundPicture_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("background");
        QTest::newRow("picture") << "favourites\\red.png" << false << true << "Pictures/Favourites/Red.PNG" << 0xFF;
        // After an opaque picture: the window's own colour (-1) shows through.
        QTest::newRow("see-through picture") << "Favourites\\Clear.png" << false << true
                                             << "Pictures/Favourites/Clear.png" << -1;
        QTest::newRow("missing") << "Favourites\\Gone.jpg" << false << false << "Pictures/Favourites/Gone.jpg"
                                 << kDarkGreen;
        QTest::newRow("wmf") << "Favourites\\Cross.wmf" << false << false << "Pictures/Favourites/Cross.wmf"
                             << kDarkGreen;
        QTest::newRow("none") << "" << false << false << "" << kDarkGreen;
        QTest::newRow("outside the folder") << "..\\..\\x.png" << false << false << "" << kDarkGreen;
        QTest::newRow("video background") << "Favourites\\Red.png" << true << false
                                          << "Pictures/Favourites/Red.PNG" << kWhite;
    }
    void backgroundPicture()
    {
        QFETCH(QString, key);
        QFETCH(bool, video);
        QFETCH(bool, picture);
        QFETCH(QString, path);
        QFETCH(int, background);
        projectionState().videoBackground = video;
        settingsState().blankingColour = kWhite;
        // A picture gone since it was chosen: there when the entry is made,
        // deleted before Display.
        const bool gone = key.contains(QStringLiteral("Gone"));
        if (gone)
            QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("Pictures/Favourites/Red.PNG")), m_folder.filePath(path)));
        Look look;
        look.picture = key;
        QVERIFY(makeEntry({QString(), QStringLiteral("A")}, QStringLiteral("1"), look, kDarkGreen));
        if (gone)
            QVERIFY(QFile::remove(m_folder.filePath(path)));
        DisplayOnProjection();
        Screen2 *w = screen2();
        QCOMPARE(projectionState().picturePath, path.isEmpty() ? QString() : m_folder.filePath(path));
        QCOMPARE(!w->Image1->pixmap().isNull(), picture);
        QCOMPARE(w->Image1->size(), QSize(800, 600));
        QCOMPARE(screen2State().lOriginalBackColour, kDarkGreen);

        const QImage img = w->grab().toImage();
        QCOMPARE(img.size(), QSize(800, 600));
        QCOMPARE(ProjectionColour::fromQColor(img.pixelColor(5, 5)),
                 background < 0 ? ProjectionColour::windowColour(w) : background);
    }

    // The parts' lines, the first step and the music line.
    void firstStepOfTheSequence_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("played");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("page");
        QTest::newRow("1C2C") << "1C2C" << "1C2C" << 1 << "Verse one";
        QTest::newRow("C12") << "C12" << "C12" << 0 << "Chorus";
        QTest::newRow("B") << "B" << "B" << 9 << "Bridge";
        QTest::newRow("E") << "E" << "E" << 8 << "Eighth";
        QTest::newRow("lower-case c") << "c1" << "c1" << 0 << "Chorus";
        // None stored: the sequence a new entry gets from its parts.
        QTest::newRow("empty") << "" << "1CBCE" << 1 << "Verse one";
    }
    void firstStepOfTheSequence()
    {
        QFETCH(QString, sequence);
        QFETCH(QString, played);
        QFETCH(int, slot);
        QFETCH(QString, page);
        QStringList parts(10);
        parts[0] = "Chorus";
        parts[1] = "Verse one";
        parts[8] = "Eighth";
        parts[9] = "Bridge";
        Look look;
        look.key = QStringLiteral("G");
        look.music = QStringLiteral("  J. Smith  ");
        look.copyright = QStringLiteral("Public domain");
        QVERIFY(makeEntry(parts, sequence, look));
        projectionState().seqPos = 3;
        Screen2 *w = loadEntry();
        QCOMPARE(projectionState().sequence, played);
        QCOMPARE(w->sActualSequence, played);
        QCOMPARE(editorControls(m).txtSequence->text(), sequence);
        QCOMPARE(projectionState().seqLen, short(played.size()));
        QCOMPARE(projectionState().seqPos, short(1));
        QCOMPARE(projectionState().verseSlot, slot);
        QCOMPARE(projectionState().pageFirstLine, 1);
        QCOMPARE(w->lblScreen[0]->caption(), page);
        QCOMPARE(projectionState().copyrightText, QStringLiteral("Public domain"));
        QCOMPARE(w->lblMusic->text(), QStringLiteral("G   J. Smith"));
        QVERIFY(!w->lblMusic->isHidden());
        QVERIFY(settingsState().outlineOn);
        QVERIFY(w->lblScreen[0]->outLineShown());
        QVERIFY(!w->olBibleVerse->isVisible());
    }

    // Line breaks of the verse boxes cut the parts as the entry stores them.
    void linesOfTheParts()
    {
        QVERIFY(makeEntry({QString(), QStringLiteral("A\nB\n"), QStringLiteral("A\n\nB")}, QStringLiteral("1")));
        loadEntry();
        QCOMPARE(projectionState().verseLineCount[0], 0);
        QCOMPARE(projectionState().verseLineCount[1], 3);
        QCOMPARE(projectionState().verseLineCount[2], 3);
        QCOMPARE(PageLines::lineAt(2, 2), std::optional<QString>(QString()));
        QCOMPARE(PageLines::lineAt(1, 3), std::optional<QString>(QString()));
    }

    // A part longer than a 16-bit count is counted in full and projected
    // from its first line, page by page.
    void partOfManyLinesIsProjected()
    {
        QStringList lines;
        for (int i = 1; i <= 40000; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        // More than an entry stores: pasted into the verse box of the
        // entry on the list, and projected from there.
        QVERIFY(makeEntry({QString(), QStringLiteral("Line 1")}, QStringLiteral("1")));
        m->editorPanel()->cmdEdit_Click();
        editorControls(m).txtVerse[1]->setPlainText(lines.join(QLatin1Char('\n')));
        Screen2 *w = loadEntry();
        QCOMPARE(projectionState().verseLineCount[1], 40000);
        QVERIFY2(w->lblScreen[0]->caption().startsWith(QStringLiteral("Line 1\r\nLine 2")),
                 qPrintable(w->lblScreen[0]->caption().left(40)));
        QCOMPARE(projectionState().pageFirstLine, 1);
        QVERIFY(projectionState().lineNo > 1 && projectionState().lineNo < 100);
        m->editorPanel()->cmdCancel_Click();
    }

    // A box that has laid out only the start of a long part (as a move
    // fills it) projects all of it, and lays out no more for it.
    void partOfALongBoxIsProjectedWhole()
    {
        QStringList lines;
        for (int i = 1; i <= 3000; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        QVERIFY(makeEntry({QString(), lines.join(QLatin1Char('\n'))}, QStringLiteral("1")));
        QVERIFY(!BoxText::isWhole(editorControls(m).txtVerse[1]));
        loadEntry();
        QCOMPARE(projectionState().verseLineCount[1], 3000);
        QCOMPARE(PageLines::lineAt(1, 3000), std::optional<QString>(QStringLiteral("Line 3000")));
        QVERIFY(!BoxText::isWhole(editorControls(m).txtVerse[1]));
    }

    // A presentation only stops the footer timer and restarts the time shown.
    void presentationStopsAtOnce()
    {
        Screen2 *w = screen2();
        w->Timer2->start();
        projectionState().sequence = QStringLiteral("before");
        projectionState().shownSince = QDateTime(QDate(2000, 1, 1), QTime(1, 0));
        m->SSTab1->setCurrentIndex(2);
        w->GetNextsong();
        QVERIFY(!w->Timer2->isActive());
        QVERIFY(projectionState().shownSince > QDateTime(QDate(2000, 1, 1), QTime(1, 0)));
        QCOMPARE(projectionState().sequence, QStringLiteral("before"));
    }

    // A passage: its lines come from the passage text, the reference line
    // shows it, and the typed reference starts from its book and chapter.
    void biblePassage()
    {
        m->SSTab1->setCurrentIndex(1);
        bibleState().loaded = true;
        editorControls(m).txtRef->setText(QStringLiteral("120"));
        editorControls(m).txtBCV->setText(QStringLiteral("Song of Songs 2 v3"));
        editorControls(m).txtScripture->setPlainText(QStringLiteral("3 - As the apple tree\namong the trees"));
        editorControls(m).txtSequence->setText(QStringLiteral("1"));
        displaySettings().musicVisible = true;
        Screen2 *w = loadEntry();
        QVERIFY(projectionState().bibleOnScreen);
        QCOMPARE(bibleState().lastRef, 120);
        QCOMPARE(m->biblePanel()->lastNode(), 120);
        QCOMPARE(projectionState().verseLineCount[1], 2);
        QCOMPARE(w->lblScreen[0]->caption(), QStringLiteral("3 - As the apple tree\r\namong the trees"));
        QCOMPARE(w->olBibleVerse->caption(),
                 QStringLiteral("Song of Songs 2 v3 (") + m->biblePanel()->bibleModel()->tree().rootText() + QStringLiteral(")"));
        QVERIFY(w->olBibleVerse->isVisible());
        QCOMPARE(w->olBibleVerse->top(), double(screenGeometry().displayH - 600));
        QCOMPARE(m->biblePanel()->referenceText(), QStringLiteral("Song of Songs 2 v3"));
        QCOMPARE(bibleState().bookEntry, QStringLiteral("Song of Songs"));
        QCOMPARE(bibleState().typedChapter, short(2));
        // No music line for a passage.
        QVERIFY(w->lblMusic->isHidden());

        // A caption already set for a typed reference stays.
        bibleState().verseSetPending = true;
        w->olBibleVerse->setCaption(QStringLiteral("John 3 v16..."));
        w->GetNextsong();
        QCOMPARE(w->olBibleVerse->caption(), QStringLiteral("John 3 v16..."));
        QVERIFY(!bibleState().verseSetPending);
    }

    // ---- Page fitting with Arial ------------------------------------------

    // A region between four and five lines of Arial bold 40 high: a
    // five-line part pages as lines 1 to 3, then 4 and 5; a page break ends
    // a page.
    void pagesFitTheRegion_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("five lines") << "Line 1\nLine 2\nLine 3\nLine 4\nLine 5"
                                    << QStringList{"Line 1/Line 2/Line 3", "Line 4/Line 5"};
        QTest::newRow("page break") << "A\nB\n\nC" << QStringList{"A/B", "C"};
        QTest::newRow("four lines") << "A\nB\nC\nD" << QStringList{"A/B/C/D"};
    }
    void pagesFitTheRegion()
    {
        QFETCH(QString, part);
        QFETCH(QStringList, pages);
        // One line of Arial bold 40 at 96 dpi is 61 pixels (915 twips);
        // the label adds twice its offset of 30.
        setRegion(1, 600, 450, 10800, 4 * 915 + 60 + 457, 2);
        QVERIFY(makeEntry({QString(), part}, QStringLiteral("1")));
        DisplayOnProjection();
        Screen2 *w = screen2();
        QStringList shown{pageOf(w->lblScreen[0]->caption())};
        for (int i = 0; i < 5 && !projectionState().verseDone; ++i) {
            pressDown();
            shown << pageOf(w->lblScreen[0]->caption());
        }
        QCOMPARE(shown, pages);
        QVERIFY(projectionState().verseDone);
        QVERIFY(w->bNoMoreLines);
        QCOMPARE(projectionState().screenFontSize, short(40));
    }

    // A region lower than one line at the smallest size: every line is
    // shown alone at size 8 and the part still comes to its end.
    void smallestSizeStillPagesOn()
    {
        setRegion(1, 600, 450, 10800, 100, 2);
        QVERIFY(makeEntry({QString(), QStringLiteral("One\nTwo\nThree")}, QStringLiteral("1")));
        DisplayOnProjection();
        Screen2 *w = screen2();
        QStringList shown{pageOf(w->lblScreen[0]->caption())};
        for (int i = 0; i < 5 && !projectionState().verseDone; ++i) {
            pressDown();
            shown << pageOf(w->lblScreen[0]->caption());
        }
        QCOMPARE(shown, (QStringList{"One", "Two", "Three"}));
        QVERIFY(projectionState().verseDone);
        QCOMPARE(projectionState().screenFontSize, short(8));
        QCOMPARE(w->lblScreen[0]->font()->size(), 8.0f);
        QCOMPARE(w->lblTest->font().pointSizeF(), 8.0);
    }

    // Line heights are pinned: the label measures in the font it draws.
    void arialLineHeights()
    {
        Screen2 *w = loadEntry();
        OutlineControl *label = w->lblScreen[0];
        for (int lines = 1; lines <= 5; ++lines) {
            QStringList text;
            for (int i = 0; i < lines; ++i)
                text << QStringLiteral("Line");
            label->setCaption(text.join(QStringLiteral("\r\n")));
            label->setWidth(10800);
            label->setHeight(7470);
            QCOMPARE(label->height(), double(lines * 915 + 60));
        }
    }

    // Not even one line fits: the size drops, and the size box follows while
    // the main window is on the entry shown.
    void shrinkingUpdatesTheSizeBox_data()
    {
        QTest::addColumn<bool>("onShownEntry");
        QTest::addColumn<QString>("entryType");
        QTest::addColumn<QString>("box");
        QTest::newRow("entry shown") << true << "Song" << "30";
        QTest::newRow("other entry") << false << "Song" << "40";
        QTest::newRow("notice") << true << "NOTICE" << "40";
    }
    void shrinkingUpdatesTheSizeBox()
    {
        QFETCH(bool, onShownEntry);
        QFETCH(QString, entryType);
        QFETCH(QString, box);
        // One line of Arial bold 30 is 47 pixels, 31 points 48: 705 and 720
        // twips, and twice the offset of 30.
        setRegion(1, 600, 450, 10800, 770, 2);
        projectionState().shownRef = onShownEntry ? currentRef() : currentRef() + 1;
        projectionState().entryType = entryType;
        loadEntry();
        QCOMPARE(projectionState().screenFontSize, short(30));
        QCOMPARE(editorControls(m).txtFontSize->text(), box);
    }

    // The label sits in the region: centred and raised by 400 twips, or at
    // the region's top.
    void verticalPlacement_data()
    {
        QTest::addColumn<int>("justify");
        QTest::newRow("centred") << 2;
        QTest::newRow("top") << 6;
    }
    void verticalPlacement()
    {
        QFETCH(int, justify);
        setRegion(1, 600, 1000, 10800, 6000, short(justify));
        QVERIFY(makeEntry({QString(), QStringLiteral("A\nB")}, QStringLiteral("1")));
        Screen2 *w = loadEntry();
        const double h = w->lblScreen[0]->height();
        QCOMPARE(h, 2.0 * 915 + 60);
        QCOMPARE(w->lblScreen[0]->top(), justify > 3 ? 1000.0 : 3000 - h / 2 + 1000 - 400);
    }

    // The last page of the last step restarts the footer timer and shows the
    // credit line; a notice hides it again and keeps the footer from
    // running again.
    void endOfTheEntry_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<bool>("dontShowCopyright");
        QTest::newRow("long sequence") << "Hymn" << "1C2C3" << "Songs" << true << false;
        QTest::newRow("short sequence") << "Hymn" << "1C2C" << "Songs" << false << false;
        QTest::newRow("hash entry") << "#Hymn" << "1C2C3" << "Songs" << false << false;
        QTest::newRow("notice") << "Hymn" << "1C2C3" << "Notice" << false << true;
    }
    void endOfTheEntry()
    {
        QFETCH(QString, title);
        QFETCH(QString, sequence);
        QFETCH(QString, category);
        QFETCH(bool, credit);
        QFETCH(bool, dontShowCopyright);
        Look look;
        look.title = QStringLiteral("%1 %2").arg(title).arg(++m_made);
        QVERIFY(makeEntry({QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                          sequence, look));
        // The category list shows the entry's category.
        auto *list = controls::control<QListView>(m, "DBList1");
        QAbstractItemModel *own = list->model();
        QStringListModel categories({category});
        list->setModel(&categories);
        const auto restore = qScopeGuard([list, own] { list->setModel(own); });
        DisplayOnProjection();
        Screen2 *w = screen2();
        QVERIFY(!w->Timer2->isActive());

        // Down through the sequence, a page a step, to the last step.
        for (int step = 1; step < sequence.size(); ++step)
            pressDown();
        QCOMPARE(projectionState().seqPos, short(sequence.size()));
        QCOMPARE(pageOf(w->lblScreen[0]->caption()), sequence.right(1));
        QVERIFY(projectionState().verseDone);
        QCOMPARE(w->Timer2->isActive(), true);
        QCOMPARE(!w->lblCantiva->isHidden(), credit);
        QCOMPARE(w->bDontShowCopyright, dontShowCopyright);

        // Up and Down again: the notice's footer step does not start again.
        pressUp();
        pressDown();
        QCOMPARE(pageOf(w->lblScreen[0]->caption()), sequence.right(1));
        QCOMPARE(w->Timer2->isActive(), !dontShowCopyright);
    }

    // ---- A painted page ----------------------------------------------------

    // Yellow text with its blue outline over the background colour.
    void pageIsPainted()
    {
        QVERIFY(makeEntry({QString(), QStringLiteral("HELLO\nWORLD")}, QStringLiteral("1")));
        DisplayOnProjection();
        Screen2 *w = screen2();
        QCOMPARE(int(w->lblScreen[0]->backColor()), kBlue);
        QVERIFY(w->lblScreen[0]->outLineShown());

        const QImage img = w->grab().toImage();
        const QRect label = w->lblScreen[0]->widget()->geometry();
        QVERIFY(!label.isEmpty());
        const int text = countNear(img, label, QColor(255, 255, 0));
        const int outline = countNear(img, label, QColor(0, 0, 255));
        QVERIFY2(text > 500, qPrintable(QString::number(text)));
        QVERIFY2(outline > 200, qPrintable(QString::number(outline)));
        // Outside the label only the background, and the sequence letter
        // at the bottom right.
        const QRect below(0, label.bottom() + 5, 800, 600 - label.bottom() - 5);
        const QRect letter = w->lblSeq[1]->geometry();
        QVERIFY(w->lblSeq[1]->isVisible());
        QVERIFY(below.contains(letter));
        QCOMPARE(countNear(img, below, QColor(0, 0, 0), 0) - countNear(img, letter, QColor(0, 0, 0), 0),
                 below.width() * below.height() - letter.width() * letter.height());
    }
};

QTEST_MAIN(TstScreen2)
#include "tst_screen2.moc"
