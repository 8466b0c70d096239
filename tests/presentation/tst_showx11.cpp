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
#include "common/windowcontrols.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "deckfixture.h"
#include "showfixture.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using xtest::waitFor;

// The main window with a presentation entry "Deck" among the fixture's
// entries and the show's links as the main window made them, the show of
// `plan`'s "Deck" started on its four slides: `run`'s code, 0 when all
// held, else 10 + n when the n-th check failed.
int withDeckShow(const QStringList &plan, const std::function<int(MainWindowFixture &)> &run)
{
    MainWindowFixture f;
    f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
        fx.addEntry(db, QStringLiteral("Deck"), deckfixture::installDeck(fx.folder.path(), QStringLiteral("deck.pptx")));
    };
    return f.runOnce([&] {
        if (!f.listPlan(plan))
            return 3;
        controls::control<QLineEdit>(f.m, "txtSlideStart")->setText(QStringLiteral("1"));
        controls::control<QLineEdit>(f.m, "txtSlideEnd")->setText(QStringLiteral("4"));
        const int result = !showfixture::startShow(f) ? 13 : run(f);
        showfixture::endShow(f);
        return result;
    });
}

// Done, the show started on plan entry 1.
int runDone(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    int result = 0;
    // The operator clicks Done on the main window, which has the keyboard.
    m->activateWindow();
    if (!waitFor([&] { return QApplication::activeWindow() == m; }))
        result = 14;
    else if ((controls::click(m, "cmdDone"), presentationState().showRunning))
        result = 15;
    else if (!waitFor([&] { return QApplication::activeWindow() == screen2(); }))
        result = 16;
    else if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
             || !waitFor([&] { return !projectionState().blackScreen; }))
        result = 17;
    else if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
             || !waitFor([&] { return f.page() == QLatin1String("Other verse"); }))
        result = 18;
    else if (m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString() != QLatin1String("Other"))
        result = 19;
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

// A jump `how` out of the show started on plan entry 2 of kJumpPlan,
// onto the entry `title`.
int runJump(MainWindowFixture &f, const QString &how, const QString &title)
{
    FrmChorus *m = f.m;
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
    else if (!waitFor([&] { return !presentationState().showRunning && screen2()->isVisible() && listed() == title; }))
        result = 16;
    else if (!waitFor(projectionHasTheKeys, 5000))
        result = 17;
    else if ((before = f.page(), !xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")}))
             || !waitFor([&] { return f.page() != before; }))
        result = 19;
    if (result)
        qWarning("after %s: list on %s, show running %d, active window %s, focus %s, page \"%s\"", qPrintable(how),
                 qPrintable(listed()), int(presentationState().showRunning),
                 QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none",
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none",
                 qPrintable(f.page()));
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
        xtest::started(m_x.start(QStringLiteral("1824x768x24")));
    }

    void doneGivesTheProjectionTheKeys() { QCOMPARE(m_x.runChild({QStringLiteral("--done")}), 0); }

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
        QCOMPARE(m_x.runChild({QStringLiteral("--jump"), how, title}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstShowX11>(
        argc, argv,
        {{QStringLiteral("--done"),
          [](const QStringList &) {
              return withDeckShow({QStringLiteral("Deck"), QStringLiteral("Other")}, runDone);
          }},
         {QStringLiteral("--jump"), [](const QStringList &args) {
              return withDeckShow(kJumpPlan, [&](MainWindowFixture &f) { return runJump(f, args.value(0), args.value(1)); });
          }}});
}

#include "tst_showx11.moc"
