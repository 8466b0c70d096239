// The small monitor after a slide show's Done: whichever way the operator
// goes on to the next entry (the next key, N, a Ctrl or Alt plan shortcut,
// Display), the small monitor shows that entry as the projection does: a
// photo entry on its photo, a plain one on its own background.
#include "common/windowcontrols.h"
#include "deckfixture.h"
#include "showfixture.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"

#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/projectioncolour.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTabWidget>

namespace {

constexpr int kFillers = 9;
const QColor kPhoto(30, 90, 160);

// The photo's colour, as its JPEG gives it back.
bool photoColour(const QColor &c)
{
    return qAbs(c.red() - kPhoto.red()) <= 6 && qAbs(c.green() - kPhoto.green()) <= 6
           && qAbs(c.blue() - kPhoto.blue()) <= 6;
}

} // namespace

class TstShowSmallMonitor : public QObject
{
    Q_OBJECT
    MainWindowFixture f;
    bool m_decks = false;

    // A key on the projection: "Down" (the next key), a letter, or
    // "Ctrl+d" / "Alt+d" with a digit.
    static void press(const QString &name)
    {
        int shift = 0;
        QString k = name;
        if (k.startsWith(QLatin1String("Ctrl+")))
            shift = 2, k = k.mid(5);
        else if (k.startsWith(QLatin1String("Alt+")))
            shift = 4, k = k.mid(4);
        int code = k == QLatin1String("Down") ? displaySettings().keyNext : k.at(0).toUpper().unicode();
        screen2()->Form_KeyDown(code, shift);
    }

    // The current entry's Ref, kept under its title for the plan.
    void keepRef(const QString &title)
    {
        QVERIFY(f.moveTo(title));
        f.refs[title] = f.m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt();
    }

private slots:
    void initTestCase()
    {
        m_decks = deckfixture::toolsPresent() && !deckfixture::exportedSlides().isEmpty();
        const QString pictures = f.folder.filePath(QStringLiteral("Pictures/Favourites"));
        QVERIFY(QDir().mkpath(pictures));
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(kPhoto);
        QVERIFY(photo.save(pictures + QStringLiteral("/Photo.jpg"), "jpeg", 100));
        f.moreEntries = [this](MainWindowFixture &fx, const QString &db) {
            if (!m_decks)
                return;
            fx.addEntry(db, QStringLiteral("Deck"), deckfixture::installDeck(fx.folder.path(), QStringLiteral("deck.pptx")));
            for (int i = 1; i <= kFillers; ++i)
                fx.addEntry(db, QStringLiteral("Filler %1").arg(i),
                            {{"Sequence", "1"}, {"Verse1", QStringLiteral("Filler %1").arg(i)}});
        };
        f.showMonitor = true;
        QVERIFY(f.bringUp());
        if (!m_decks)
            return;
        // The two entries as the operator adds them: a song in the default
        // look, and one on a photo.
        QVERIFY(f.makeSong(QStringLiteral("Plain Song"), QStringLiteral("Plain words")));
        keepRef(QStringLiteral("Plain Song"));
        QVERIFY(f.makePictured(QStringLiteral("Photo Song"), QStringLiteral("Photo.jpg")));
        keepRef(QStringLiteral("Photo Song"));
    }
    void init()
    {
        if (!m_decks)
            QSKIP("soffice (libreoffice-impress) or pdftoppm (poppler-utils) is not installed: no slide pictures");
        f.beginTest();
        controls::control<QLineEdit>(f.m, "txtSlideStart")->setText(QStringLiteral("1"));
        controls::control<QLineEdit>(f.m, "txtSlideEnd")->setText(QStringLiteral("4"));
    }
    void cleanup()
    {
        showfixture::endShow(f);
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
    }
    void cleanupTestCase() { f.tearDown(); }

    void smallMonitorAfterDone_data()
    {
        QTest::addColumn<QStringList>("plan"); // after the deck
        QTest::addColumn<QString>("keys");     // after Done; "Display" presses Display on the entry
        QTest::addColumn<bool>("photo");
        QStringList fillers;
        for (int i = 1; i <= kFillers; ++i)
            fillers << QStringLiteral("Filler %1").arg(i);
        for (const bool photo : {false, true}) {
            const QString entry = photo ? QStringLiteral("Photo Song") : QStringLiteral("Plain Song");
            const char *kind = photo ? "photo" : "plain";
            QTest::addRow("next key, %s", kind) << QStringList{entry} << "Down Down" << photo;
            QTest::addRow("N, %s", kind) << QStringList{entry} << "N" << photo;
            QTest::addRow("Ctrl+2, %s", kind) << QStringList{entry} << "Ctrl+2" << photo;
            QTest::addRow("Alt+1, %s", kind) << (fillers + QStringList{entry}) << "Alt+1" << photo;
            QTest::addRow("Display, %s", kind) << QStringList{} << "Display" << photo;
        }
        QTest::newRow("next key onto the plain song, then Ctrl+3 onto the photo")
            << QStringList{QStringLiteral("Plain Song"), QStringLiteral("Photo Song")} << "Down Down Ctrl+3" << true;
    }
    void smallMonitorAfterDone()
    {
        QFETCH(QStringList, plan);
        QFETCH(QString, keys);
        QFETCH(bool, photo);
        const QString title = photo ? QStringLiteral("Photo Song") : QStringLiteral("Plain Song");
        if (!plan.isEmpty())
            QVERIFY(f.listPlan(QStringList{QStringLiteral("Deck")} + plan));
        QVERIFY(showfixture::startShow(f));
        QVERIFY(frmSmallScreenLoaded());
        // The small monitor's copy of the slide shown.
        controls::tick(f.m, "Timer5");
        QVERIFY(QMetaObject::invokeMethod(frmSmallScreen()->Timer1, "timeout"));
        controls::click(f.m, "cmdDone");
        QVERIFY(!presentationState().showRunning);

        if (keys == QLatin1String("Display")) {
            f.m->SSTab1->setCurrentIndex(0);
            QVERIFY(f.display(title));
        } else {
            for (const QString &k : keys.split(QLatin1Char(' ')))
                press(k);
        }
        QCOMPARE(f.page(), photo ? QStringLiteral("Photo Song words") : QStringLiteral("Plain words"));
        QCOMPARE(projectionState().shownRef, f.refs[title]);

        Screen2 *w = screen2();
        FrmSmallScreen *s = frmSmallScreen();
        QVERIFY(s->isVisible());
        QCOMPARE(s->lblSmall->caption(), w->lblScreen[0]->caption());
        QVERIFY(!s->lblSmall->isHidden());
        QVERIFY(s->lblBlack->isHidden());
        QVERIFY(s->lblSlide->isHidden());
        const QImage projected = w->grab().toImage();
        const QImage small = s->grab().toImage();
        const QPoint corner(5, 5);
        const QPoint smallCorner(s->width() - 5, s->height() / 2);
        if (photo) {
            QVERIFY2(photoColour(projected.pixelColor(corner)), qPrintable(projected.pixelColor(corner).name()));
            QVERIFY(!s->Image1->isHidden());
            QVERIFY2(photoColour(small.pixelColor(smallCorner)), qPrintable(small.pixelColor(smallCorner).name()));
        } else {
            const int back = screen2State().lOriginalBackColour;
            QCOMPARE(ProjectionColour::fromQColor(projected.pixelColor(corner)), back);
            QCOMPARE(ProjectionColour::fromQColor(small.pixelColor(smallCorner)), back);
            QCOMPARE(s->backColor(), back);
        }
    }
};

QTEST_MAIN(TstShowSmallMonitor)
#include "tst_showsmallmonitor.moc"
