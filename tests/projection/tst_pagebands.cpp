// A page on a 3840 x 2160 projector, its glyph masks laid by several of
// the processor's cores at once (the window's rows in bands), has the very
// pixels of the page painted on one core: plain and outlined text, over
// the window's colour and over a photo, pages of many lines and of one,
// painted whole after Display and in part by a page step.
#include "common/mainwindowfixture.h"

#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "settings/projectionsize.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include <sched.h>

namespace {

// What a window shows on its screen: the pixels it has painted there.
QImage onScreen(QWidget *window)
{
    QCoreApplication::sendPostedEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// While it lives, the thread that paints runs on one of the processor's
// cores alone: the program then paints without helpers, as on a machine
// of one core.
class OneCore
{
public:
    OneCore()
    {
        m_ok = sched_getaffinity(0, sizeof m_all, &m_all) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_all)) {
                CPU_SET(cpu, &one);
                break;
            }
        m_ok = m_ok && sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCore()
    {
        if (m_ok)
            sched_setaffinity(0, sizeof m_all, &m_all);
    }
    bool ok() const { return m_ok && QThread::idealThreadCount() == 1; }

private:
    cpu_set_t m_all;
    bool m_ok = false;
};

} // namespace

class TstPageBands : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // The projection after Display, repainted whole, and after a step.
    struct Pages
    {
        QImage shown;
        QImage stepped;
        QString steppedText;
    };
    Pages pages(const QString &title)
    {
        Pages p;
        if (!f.display(title) || !QTest::qWaitForWindowExposed(screen2()))
            return p;
        Screen2 *w = screen2();
        w->repaint();
        p.shown = onScreen(w);
        f.key(Vk::Down);
        p.stepped = onScreen(w);
        p.steppedText = f.page();
        f.closeProjection();
        return p;
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            const QString pictures = fx.folder.filePath(QStringLiteral("Pictures/Favourites"));
            QDir().mkpath(pictures);
            // A photo whose pixels differ from their neighbours.
            QImage photo(1600, 1200, QImage::Format_RGB32);
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < photo.width(); ++x)
                    photo.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
            photo.save(pictures + QStringLiteral("/Photo.jpg"), "jpeg", 95);
            const QString many = MainWindowFixture::crlf(
                QStringLiteral("Amazing grace how sweet\nThe sound that saved a wretch\nLike me I once was lost\n"
                               "But now am found was blind\nBut now I see"));
            const QString one = QStringLiteral("Amazing grace how sweet the sound");
            for (const bool photoBehind : {false, true})
                for (const bool outlined : {false, true})
                    for (const bool manyLines : {false, true}) {
                        QVariantMap values{{"Sequence", "12"},
                                           {"Outline", outlined ? -1 : 0},
                                           {"Verse1", manyLines ? many : one},
                                           {"Verse2", manyLines ? one : many}};
                        if (photoBehind)
                            values.insert(QStringLiteral("picturefile"), QStringLiteral("Favourites\\Photo.jpg"));
                        fx.addEntry(db,
                                    QStringLiteral("%1 %2 %3")
                                        .arg(photoBehind ? "Photo" : "Plain", outlined ? "outlined" : "text",
                                             manyLines ? "many" : "one"),
                                    values);
                    }
        };
        QVERIFY(f.bringUp());
    }

    void init()
    {
        f.beginTest();
        // The projection the program sets from the projector's screen.
        ProjectionSize::applyPixels(ProjectionSize::projectionPixels(screenGeometry().dualScreen, screenGeometry().displayRes800));
        QVERIFY(Twips::toPixelsXRounded(screenGeometry().screenW) >= 3840);
        // View 1 as a new database has it: 5% in, 90% x 83% of the
        // projection.
        viewRegions().left = {0, screenGeometry().screenW * 5 / 100};
        viewRegions().top = {0, screenGeometry().screenH * 5 / 100};
        viewRegions().width = {0, screenGeometry().screenW * 90 / 100};
        viewRegions().height = {0, screenGeometry().screenH * 83 / 100};
    }

    void cleanup() { QVERIFY2(f.endTest(), "no message box is shown"); }

    void cleanupTestCase() { f.tearDown(); }

    void sameOnOneCore_data()
    {
        QTest::addColumn<QString>("title");
        for (const char *title : {"Plain text many", "Plain text one", "Plain outlined many", "Plain outlined one",
                                  "Photo text many", "Photo outlined many", "Photo outlined one"})
            QTest::newRow(title) << QString::fromLatin1(title);
    }
    void sameOnOneCore()
    {
        QFETCH(QString, title);
        if (QThread::idealThreadCount() < 3)
            QSKIP("fewer than three cores: nothing is shared out");
        const Pages shared = pages(title);
        QVERIFY(!shared.shown.isNull() && !shared.stepped.isNull());
        QVERIFY(shared.stepped != shared.shown);
        Pages alone;
        {
            OneCore one;
            QVERIFY(one.ok());
            alone = pages(title);
        }
        QCOMPARE(alone.steppedText, shared.steppedText);
        QCOMPARE(alone.shown, shared.shown);
        QCOMPARE(alone.stepped, shared.stepped);
    }
};

QTEST_MAIN(TstPageBands)
#include "tst_pagebands.moc"
