// A slide show on a real X server (a private Xvfb with a window manager,
// which decides the focus as on an operator's desktop):
// - after Done, with the operator's keyboard on the main window where the
//   click on Done left it, the projection takes the keyboard back, so two
//   presses of the next key clear it and go on to the next plan entry;
// - after a jump out of the show onto a plan entry that is no presentation
//   (Ctrl or Alt with a digit, N, P), the projection shows the entry and
//   has the keyboard: the next key pages it.
// Each case runs the main window in a child process of this test on the
// xcb platform.
#include "common/xvfb.h"
#include "projection/projectionfixture.h"
#include "deckfixture.h"

#include "presentation/presentationengine.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>

#include <cstring>

namespace {

using xtest::waitFor;

// The main window with a presentation entry "Deck" among the fixture's
// entries and the show's links as the main window makes them.
bool bringUpWithDeck(ProjectionFixture &f)
{
    f.moreEntries = [](ProjectionFixture &fx, const QString &db) {
        fx.addEntry(db, QStringLiteral("Deck"), deckfixture::installDeck(fx.folder.path(), QStringLiteral("deck.pptx")));
    };
    if (!f.bringUp())
        return false;
    f.beginTest();
    FrmChorus *m = f.m;
    LiveLinks::hooks().runPowerPoint = [m] { m->RunPowerPoint(); };
    LiveLinks::hooks().exitSlideShow = [m] { m->endSlideShow(); };
    LiveLinks::hooks().ppFocus = [m] { m->PPFocus(); };
    return true;
}

void tearDownWithDeck(ProjectionFixture &f)
{
    if (gPresentation)
        f.m->endSlideShow();
    gPresentation.reset();
    gPPShowRunning = false;
    f.m->Timer5->stop();
    f.m->Timer6->stop();
    gDb->execute(QStringLiteral("Delete from Plan"));
    f.endTest();
    f.tearDown();
}

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runDoneChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProjectionFixture f;
    if (!bringUpWithDeck(f))
        return 11;
    FrmChorus *m = f.m;

    gDb->execute(QStringLiteral("Delete from Plan"));
    gDb->execute(QStringLiteral("Insert into Plan (Ref, PlanNumber) values (?, 1)"), {f.refs["Deck"]});
    gDb->execute(QStringLiteral("Insert into Plan (Ref, PlanNumber) values (?, 2)"), {f.refs["Other"]});
    m->datPrimaryRS->setRecordSource(QStringLiteral(
        "Select C.*, P.PlanNumber from Plan P inner join Chorus C on C.Ref=P.Ref order by P.PlanNumber"));
    m->datPrimaryRS->refresh();
    gPlanMode = gPlanListed = true;
    m->SSTab1->setCurrentIndex(2);
    if (!f.moveTo(QStringLiteral("Deck")))
        return 12;
    m->txtSlideStart->setText(QStringLiteral("1"));
    m->txtSlideEnd->setText(QStringLiteral("4"));
    m->cmdDisplay_Click();
    if (!gPPShowRunning)
        return 13;

    int result = 0;
    // The operator clicks Done on the main window, which has the keyboard.
    m->activateWindow();
    if (!waitFor([&] { return QApplication::activeWindow() == m; }))
        result = 14;
    else if ((m->cmdDone_Click(), gPPShowRunning))
        result = 15;
    else if (!waitFor([&] { return QApplication::activeWindow() == screen2(); }))
        result = 16;
    else if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
             || !waitFor([&] { return !gBlackScreen; }))
        result = 17;
    else if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
             || !waitFor([&] { return f.page() == QLatin1String("Other verse"); }))
        result = 18;
    else if (m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString() != QLatin1String("Other"))
        result = 19;

    tearDownWithDeck(f);
    return result;
}

// The plan of the jump cases: the show on plan entry 2, songs before and
// after it, and plan entry 11 for Alt with 1.
const QStringList kJumpPlan = {QStringLiteral("Hymn"), QStringLiteral("Deck"), QStringLiteral("Other"),
                               QStringLiteral("Hymn"), QStringLiteral("Hymn"), QStringLiteral("Hymn"),
                               QStringLiteral("Hymn"), QStringLiteral("Hymn"), QStringLiteral("Hymn"),
                               QStringLiteral("Hymn"), QStringLiteral("Other")};

// The keys of a jump as the operator presses them: Ctrl or Alt held over
// a digit (the show's key poll arms the jump while the modifier is down and
// jumps once it finds the digit pressed), or the N or P hot key.
bool pressJump(const QString &how)
{
    if (how == QLatin1String("N") || how == QLatin1String("P"))
        return xtest::xdotool({QStringLiteral("key"), how.toLower()});
    const QString modifier = how.startsWith(QLatin1String("Ctrl")) ? QStringLiteral("Control_L") : QStringLiteral("Alt_L");
    const QString digit = how.right(1);
    const auto wait = [] { waitFor([] { return false; }, 700); };
    // The first key xdotool sends on a fresh server is not always seen by
    // the program's key states: Shift, which the show ignores, goes first.
    xtest::xdotool({QStringLiteral("key"), QStringLiteral("Shift_L")});
    wait();
    if (!xtest::xdotool({QStringLiteral("keydown"), modifier}))
        return false;
    wait();
    const bool ok = xtest::xdotool({QStringLiteral("key"), digit});
    wait();
    return xtest::xdotool({QStringLiteral("keyup"), modifier}) && ok;
}

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runJumpChild(int argc, char *argv[], const QString &how, const QString &title)
{
    QApplication app(argc, argv);
    ProjectionFixture f;
    if (!bringUpWithDeck(f))
        return 11;
    FrmChorus *m = f.m;

    f.listPlan(kJumpPlan);
    m->SSTab1->setCurrentIndex(2);
    if (!f.moveTo(QStringLiteral("Deck")))
        return 12;
    m->txtSlideStart->setText(QStringLiteral("1"));
    m->txtSlideEnd->setText(QStringLiteral("4"));
    m->cmdDisplay_Click();
    if (!gPPShowRunning)
        return 13;

    const auto listed = [m] { return m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(); };
    // The projection window is active; its keys go to the window itself.
    const auto projectionHasTheKeys = [] {
        return QApplication::activeWindow() == screen2()
            && (!QApplication::focusWidget() || QApplication::focusWidget() == screen2());
    };
    int result = 0;
    QString before;
    // The show has the keyboard, as after Display.
    if (!waitFor([] { return qobject_cast<SlideShowWindow *>(QApplication::activeWindow()) != nullptr; }))
        result = 14;
    else if (!pressJump(how))
        result = 15;
    else if (!waitFor([&] { return !gPPShowRunning && screen2()->isVisible() && listed() == title; }))
        result = 16;
    else if (!waitFor(projectionHasTheKeys, 5000))
        result = 17;
    else if ((before = f.page(), !xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")}))
             || !waitFor([&] { return f.page() != before; }))
        result = 19;
    if (result)
        qWarning("after %s: list on %s, show running %d, active window %s, focus %s, page \"%s\"", qPrintable(how),
                 qPrintable(listed()), int(gPPShowRunning),
                 QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none",
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none",
                 qPrintable(f.page()));

    tearDownWithDeck(f);
    return result;
}

} // namespace

class TstShowX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        if (!deckfixture::toolsPresent() || deckfixture::exportedSlides().isEmpty())
            QSKIP("soffice (libreoffice-impress) or pdftoppm (poppler-utils) is not installed: no slide pictures");
        const QString why = m_x.start(QStringLiteral("1824x768x24"));
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void doneGivesTheProjectionTheKeys()
    {
        QProcess p;
        QProcessEnvironment env = m_x.childEnvironment();
        // The child's settings and folders are its own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("done")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
    }

    void jumpOutOfTheShowGivesTheProjectionTheKeys_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ctrl+3: plan entry 3") << "Ctrl+3" << "Other";
        QTest::newRow("Alt+1: plan entry 11") << "Alt+1" << "Other";
        QTest::newRow("N: the next plan entry") << "N" << "Other";
        QTest::newRow("P: the previous plan entry") << "P" << "Hymn";
    }
    void jumpOutOfTheShowGivesTheProjectionTheKeys()
    {
        QFETCH(QString, how);
        QFETCH(QString, title);
        QTemporaryDir config;
        const int code = m_x.runChild({QStringLiteral("--child"), QStringLiteral("jump"), how, title}, 120000,
                                      {{QStringLiteral("XDG_CONFIG_HOME"), config.path()}});
        QCOMPARE(code, 0);
    }

private:
    QTemporaryDir m_config;
};

int main(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "jump") == 0 && argc > 4) {
            const QString how = QString::fromLocal8Bit(argv[3]);
            const QString title = QString::fromLocal8Bit(argv[4]);
            int childArgc = 1;
            return runJumpChild(childArgc, argv, how, title);
        }
        int childArgc = 1;
        return runDoneChild(childArgc, argv);
    }
    QApplication app(argc, argv);
    TstShowX11 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_showx11.moc"
