// A slide show on a real X server (a private Xvfb): after Done, with the
// operator's keyboard on the main window where the click on Done left it,
// the projection takes the keyboard back, so two presses of the next key
// clear it and go on to the next plan entry. The case runs the main window
// in a child process of this test on the xcb platform.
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

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProjectionFixture f;
    f.moreEntries = [](ProjectionFixture &fx, const QString &db) {
        fx.addEntry(db, QStringLiteral("Deck"), deckfixture::installDeck(fx.folder.path(), QStringLiteral("deck.pptx")));
    };
    if (!f.bringUp())
        return 11;
    f.beginTest();
    FrmChorus *m = f.m;
    LiveLinks::hooks().runPowerPoint = [m] { m->RunPowerPoint(); };
    LiveLinks::hooks().exitSlideShow = [m] { m->endSlideShow(); };
    LiveLinks::hooks().ppFocus = [m] { m->PPFocus(); };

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

    if (gPresentation)
        m->endSlideShow();
    gPresentation.reset();
    gPPShowRunning = false;
    m->Timer5->stop();
    m->Timer6->stop();
    gDb->execute(QStringLiteral("Delete from Plan"));
    f.endTest();
    f.tearDown();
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
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
    }

private:
    QTemporaryDir m_config;
};

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TstShowX11 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_showx11.moc"
