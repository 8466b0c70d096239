// The main window's tabs: the entry header and the commands each tab
// shows and allows, the Copy item and the tool-tips, the slide-show
// controls on the PowerPoint tab, where the focus goes, and the tab
// strip's focus and hint handlers.
#include "bible/biblestate.h"
#include "common/eventcounter.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "library/entrylistpanel.h"
#include "common/fakepresentation.h"
#include "common/mainwindowfixture.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "core/maintabs.h"
#include "platform/msgbox.h"
#include "presentation/presentationstate.h"
#include "presentation/slidestepper.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QFontInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace MainTabs;

namespace {

// One line of the header table: a control, and on each of the five tabs
// "shown", "hidden" or "covered".
struct HeaderLine
{
    const char *name;
    std::function<QWidget *(FrmChorus *)> control;
    std::array<const char *, 5> onTab; // Songs, Bible, PowerPoint, Liturgy, Message - Alert
};

const QList<HeaderLine> &headerTable()
{
    static const QList<HeaderLine> table = {
        {"txtTitle", [](FrmChorus *w) { return editorControls(w).txtTitle; }, {"shown", "shown", "shown", "shown", "hidden"}},
        {"Title:", [](FrmChorus *w) { return editorControls(w).lblLabels[20]; }, {"shown", "shown", "shown", "shown", "hidden"}},
        {"txtKey", [](FrmChorus *w) { return editorControls(w).txtKey; }, {"shown", "hidden", "hidden", "hidden", "hidden"}},
        {"Key:", [](FrmChorus *w) { return editorControls(w).lblLabels[23]; }, {"shown", "hidden", "hidden", "hidden", "hidden"}},
        {"txtCopyright", [](FrmChorus *w) { return editorControls(w).txtCopyright; },
         {"shown", "hidden", "covered", "shown", "hidden"}},
        {"lblLabels(12)", [](FrmChorus *w) { return editorControls(w).lblLabels[12]; },
         {"shown", "shown", "hidden", "shown", "hidden"}},
        {"txtBCV", [](FrmChorus *w) { return editorControls(w).txtBCV; }, {"hidden", "shown", "covered", "hidden", "hidden"}},
        {"txtMusic", [](FrmChorus *w) { return editorControls(w).txtMusic; }, {"shown", "hidden", "covered", "hidden", "hidden"}},
        {"lblLabels(10)", [](FrmChorus *w) { return editorControls(w).lblLabels[10]; },
         {"shown", "shown", "hidden", "hidden", "hidden"}},
        {"txtBCV2", [](FrmChorus *w) { return editorControls(w).txtBCV2; }, {"hidden", "shown", "covered", "hidden", "hidden"}},
        {"txtAuthor", [](FrmChorus *w) { return editorControls(w).txtAuthor; }, {"shown", "covered", "covered", "hidden", "hidden"}},
        {"Author:", [](FrmChorus *w) { return editorControls(w).lblLabels[15]; }, {"shown", "hidden", "hidden", "hidden", "hidden"}},
        {"txtScripture", [](FrmChorus *w) { return editorControls(w).txtScripture; },
         {"hidden", "shown", "covered", "hidden", "hidden"}},
        {"lstFonts", [](FrmChorus *w) { return editorControls(w).lstFonts; }, {"shown", "shown", "covered", "shown", "hidden"}},
        {"Font:", [](FrmChorus *w) { return editorControls(w).lblLabels[14]; }, {"shown", "shown", "hidden", "shown", "hidden"}},
        {"txtFontSize", [](FrmChorus *w) { return editorControls(w).txtFontSize; }, {"shown", "shown", "covered", "shown", "hidden"}},
        {"Font Size", [](FrmChorus *w) { return editorControls(w).lblLabels[11]; }, {"shown", "shown", "covered", "shown", "hidden"}},
        {"txtSequence", [](FrmChorus *w) { return editorControls(w).txtSequence; },
         {"shown", "covered", "covered", "hidden", "hidden"}},
        {"Display Seq:", [](FrmChorus *w) { return editorControls(w).lblLabels[22]; },
         {"shown", "covered", "covered", "hidden", "hidden"}},
        {"txtComments", [](FrmChorus *w) { return editorControls(w).txtComments; }, {"shown", "shown", "shown", "shown", "hidden"}},
        {"Notes:", [](FrmChorus *w) { return editorControls(w).lblLabels[13]; }, {"shown", "shown", "shown", "shown", "hidden"}},
        {"FramePP", [](FrmChorus *w) { return controls::control<QGroupBox>(w, "FramePP"); }, {"hidden", "hidden", "shown", "hidden", "hidden"}},
        {"FrameDisplay", [](FrmChorus *w) { return editorControls(w).FrameDisplay; }, {"shown", "shown", "hidden", "shown", "hidden"}},
        {"frameCat", [](FrmChorus *w) { return controls::control(w, "frameCat"); }, {"shown", "shown", "shown", "shown", "hidden"}},
    };
    return table;
}

// The control an operator sees at the middle of `control`.
QWidget *seenAt(FrmChorus *w, QWidget *control)
{
    QWidget *central = w->centralWidget();
    return central->childAt(control->mapTo(central, control->rect().center()));
}

bool isOrHolds(QWidget *outer, QWidget *inner)
{
    return inner && (outer == inner || outer->isAncestorOf(inner));
}

// Makes `tab` current; when it already is, runs the tab-change handler as
// a change to it would.
void showTab(FrmChorus *w, int tab)
{
    if (w->SSTab1->currentIndex() != tab)
        w->SSTab1->setCurrentIndex(tab);
    else
        w->SSTab1_Click();
}

const QString kTabNames[] = {"Songs", "Bible", "PowerPoint", "Liturgy", "Message - Alert"};

} // namespace

class TstMainTabs : public QObject
{
    Q_OBJECT

    MainWindowRun m_run;
    FrmChorus *w = nullptr;

private slots:
    void init()
    {
        w = m_run.start();
        QVERIFY(w);
        QCOMPARE(w->SSTab1->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w->SSTab1->tabText(i), kTabNames[i]);
    }

    void cleanup()
    {
        w = nullptr;
        QCOMPARE(m_run.finish(), QStringList());
    }

    // ---- The header on each tab -------------------------------------------

    void headerOnEachTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("from");
        // Each tab reached from a tab that shows most of the header and from
        // the notice tab, which hides all of it: covered controls keep
        // whichever state they had.
        for (int tab = Songs; tab <= MessageAlert; ++tab) {
            for (int from : {int(Songs), int(MessageAlert)}) {
                if (from == tab)
                    continue;
                QTest::addRow("%s from %s", qPrintable(kTabNames[tab]), qPrintable(kTabNames[from])) << tab << from;
            }
        }
        QTest::newRow("Songs from PowerPoint") << int(Songs) << int(PowerPoint);
        QTest::newRow("Songs from Bible") << int(Songs) << int(Bible);
        QTest::newRow("Bible from Liturgy") << int(Bible) << int(Liturgy);
        QTest::newRow("PowerPoint from Bible") << int(PowerPoint) << int(Bible);
    }

    void headerOnEachTab()
    {
        QFETCH(int, tab);
        QFETCH(int, from);
        QVERIFY(m_run.fx->moveTo(QStringLiteral("Amazing Grace")));
        showTab(w, from);

        QHash<QString, bool> hiddenBefore;
        for (const HeaderLine &line : headerTable())
            hiddenBefore.insert(QString::fromLatin1(line.name), line.control(w)->isHidden());

        showTab(w, tab);

        // What lies over the covered controls on this tab.
        QWidget *cover = tab == PowerPoint ? static_cast<QWidget *>(controls::control<QGroupBox>(w, "FramePP"))
                       : tab == Bible     ? static_cast<QWidget *>(editorControls(w).txtScripture)
                                          : nullptr;
        for (const HeaderLine &line : headerTable()) {
            QWidget *c = line.control(w);
            const QString expected = QString::fromLatin1(line.onTab[tab]);
            const QByteArray what = QByteArray(line.name) + " should be " + expected.toLatin1();
            if (expected == "shown") {
                QVERIFY2(!c->isHidden(), what);
                QVERIFY2(isOrHolds(c, seenAt(w, c)), what + " and on top");
            } else if (expected == "hidden") {
                QVERIFY2(c->isHidden(), what);
            } else {
                QVERIFY(cover);
                QVERIFY2(c->isHidden() == hiddenBefore.value(QString::fromLatin1(line.name)), what + " (unchanged)");
                QVERIFY2(isOrHolds(cover, seenAt(w, c)), what + " (under the cover)");
            }
        }

        const char *label12[] = {"Copyright:", "Start:", nullptr, "Copyright:", nullptr};
        const char *label10[] = {"Music:", "End:", nullptr, nullptr, nullptr};
        if (label12[tab])
            QCOMPARE(editorControls(w).lblLabels[12]->text(), QString::fromLatin1(label12[tab]));
        if (label10[tab])
            QCOMPARE(editorControls(w).lblLabels[10]->text(), QString::fromLatin1(label10[tab]));

        const bool fontsEnabled[] = {true, true, false, true, false};
        QCOMPARE(editorControls(w).lstFonts->isEnabled(), fontsEnabled[tab]);
    }

    // ---- Copy item and tool-tips ----------------------------------------

    void copyItemAndToolTips_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("copyCaption");
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<QString>("addTip"); // "unchanged": what it was before
        QTest::addColumn<QString>("editTip");

        QTest::newRow("Songs") << int(Songs) << "Copy Song to Clipboard" << true
                               << "Manually add a new song to the database." << "Edit the current song.";
        QTest::newRow("Bible") << int(Bible) << "Copy Bible Passage to Clipboard" << true
                               << "Add a new bible reference to the database."
                               << "Edit the current bible reference.";
        QTest::newRow("PowerPoint") << int(PowerPoint) << "Copy ..." << false
                                    << "Add a new PowerPoint Reference to the database."
                                    << "Edit the current PowerPoint Reference.";
        QTest::newRow("Liturgy") << int(Liturgy) << "Copy Liturgy to Clipboard" << true
                                 << "Add a new Liturgy to the database." << "Edit the current Liturgy.";
        QTest::newRow("Message - Alert") << int(MessageAlert) << "Copy ..." << false << "unchanged" << "unchanged";
    }

    void copyItemAndToolTips()
    {
        QFETCH(int, tab);
        QFETCH(QString, copyCaption);
        QFETCH(bool, copyEnabled);
        QFETCH(QString, addTip);
        QFETCH(QString, editTip);

        bibleState().loaded = true;
        QVERIFY(m_run.fx->moveTo(QStringLiteral("Call to Worship")));
        // Leave the tab with texts no tab sets, and a disabled Copy item.
        showTab(w, tab == Songs ? Bible : Songs);
        editorControls(w).cmdAdd->setToolTip(QStringLiteral("add before"));
        editorControls(w).cmdEdit->setToolTip(QStringLiteral("edit before"));
        w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->setText(QStringLiteral("copy before"));
        w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->setEnabled(!copyEnabled);

        showTab(w, tab);

        QCOMPARE(w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->text(), copyCaption);
        QCOMPARE(w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->isEnabled(), copyEnabled);
        QCOMPARE(editorControls(w).cmdAdd->toolTip(), addTip == "unchanged" ? QStringLiteral("add before") : addTip);
        QCOMPARE(editorControls(w).cmdEdit->toolTip(), editTip == "unchanged" ? QStringLiteral("edit before") : editTip);
    }

    // ---- Message - Alert --------------------------------------------------

    void messageAlertTab_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("sampleFont"); // the notice sample box's font
        QTest::addColumn<QString>("listed");     // what the font list shows after ("": the face drawn)

        QTest::newRow("short notice, font listed in other case")
            << "Car CX 123 lights on" << 20 << "dejavu sans" << "DejaVu Sans";
        QTest::newRow("empty notice, font not listed") << "" << 0 << "Nowhere Grotesque" << "";
        QTest::newRow("full notice") << QString(100, QLatin1Char('x')) << 100 << "Liberation Sans"
                                     << "Liberation Sans";
        QTest::newRow("longer than the notice holds") << QString(120, QLatin1Char('x')) << 100 << "DejaVu Sans"
                                                      << "DejaVu Sans";
    }

    void messageAlertTab()
    {
        QFETCH(QString, notice);
        QFETCH(int, caret);
        QFETCH(QString, sampleFont);
        QFETCH(QString, listed);

        auto *fonts = controls::control<QComboBox>(w, "lstMessageFonts");
        auto *sample = controls::control<QPlainTextEdit>(w, "txtMessage0");
        auto *noticeText = controls::control<QPlainTextEdit>(w, "txtMessage1");
        fonts->clear();
        fonts->addItems({"DejaVu Sans", "Liberation Sans", "Liberation Serif"});
        fonts->setCurrentIndex(2);
        QFont font = sample->font();
        font.setFamily(sampleFont);
        sample->setFont(font);
        noticeText->setPlainText(notice);
        QVERIFY(m_run.fx->moveTo(QStringLiteral("Amazing Grace")));
        controls::control<QLabel>(w, "lblLive")->show();
        editorControls(w).cmdUpdate->setEnabled(true);
        editorControls(w).cmdCancel->setEnabled(true);
        editorControls(w).mnuUpdate->setEnabled(true);
        editorControls(w).mnuCancel->setEnabled(true);

        w->SSTab1->setCurrentIndex(MessageAlert);

        for (QWidget *c : {static_cast<QWidget *>(editorControls(w).cmdAdd), static_cast<QWidget *>(editorControls(w).cmdEdit),
                           static_cast<QWidget *>(editorControls(w).cmdUpdate), static_cast<QWidget *>(editorControls(w).cmdCancel),
                           static_cast<QWidget *>(editorControls(w).lstFonts)})
            QVERIFY2(!c->isEnabled(), c->metaObject()->className());
        for (QAction *a : {editorControls(w).mnuEditSong, editorControls(w).mnuAdd, editorControls(w).mnuUpdate, editorControls(w).mnuCancel, w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        QVERIFY(!w->mnuEdit->isEnabled());
        QVERIFY(!w->mnuEdit->menuAction()->isEnabled());
        for (const HeaderLine &line : headerTable())
            QVERIFY2(line.control(w)->isHidden(), line.name);

        // The tab change switches live off.
        QVERIFY(controls::control<QLabel>(w, "lblLive")->isHidden());
        QCOMPARE(w->focusWidget(), noticeText);
        QCOMPARE(noticeText->textCursor().position(), caret);
        if (listed.isEmpty()) {
            // A family this system lacks: the list names the face the
            // sample is drawn in when it lists it, else keeps its item.
            QString drawn = QFontInfo(sample->font()).family();
            if (drawn.endsWith(QLatin1Char(']')) && drawn.contains(QStringLiteral(" [")))
                drawn.truncate(drawn.lastIndexOf(QStringLiteral(" [")));
            listed = fonts->findText(drawn) >= 0 ? drawn : QStringLiteral("Liberation Serif");
        }
        QCOMPARE(fonts->currentText(), listed);
    }

    // ---- Adding and editing across the notice tab -------------------------

    void editingAcrossTheNoticeTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("adding");

        const struct {
            int tab;
            const char *entry;
        } tabs[] = {{Songs, "Amazing Grace"}, {Bible, "Amazing Grace"}, {PowerPoint, "Easter Slides"},
                    {Liturgy, "Call to Worship"}};
        for (const auto &t : tabs) {
            for (bool adding : {false, true})
                QTest::addRow("%s, %s", qPrintable(kTabNames[t.tab]), adding ? "adding" : "editing")
                    << t.tab << QString::fromLatin1(t.entry) << adding;
        }
    }

    void editingAcrossTheNoticeTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, entry);
        QFETCH(bool, adding);

        bibleState().loaded = true;
        QVERIFY(m_run.fx->moveTo(entry));
        showTab(w, tab);
        // Add or Edit pressed; on the PowerPoint tab the add's choice of a
        // presentation is left out.
        const std::function<void()> loadPresentation = w->editorPanel()->loadPowerPointHook;
        w->editorPanel()->loadPowerPointHook = [] {};
        if (adding)
            w->editorPanel()->cmdAdd_Click();
        else
            w->editorPanel()->cmdEdit_Click();
        w->editorPanel()->loadPowerPointHook = loadPresentation;
        QVERIFY(adding ? w->editorPanel()->adding() : w->editorPanel()->editing());
        if (tab == PowerPoint && !adding) {
            // The fixture's presentation file is not there: Edit says so.
            QCOMPARE(m_run.fx->boxes->texts().size(), 1);
            QVERIFY(m_run.fx->boxes->texts().at(0).startsWith(QStringLiteral("Cannot open")));
            m_run.fx->boxes->boxes.clear();
        }

        w->SSTab1->setCurrentIndex(MessageAlert);
        QVERIFY(!editorControls(w).cmdUpdate->isEnabled());
        QVERIFY(!editorControls(w).cmdCancel->isEnabled());
        QVERIFY(!editorControls(w).mnuUpdate->isEnabled());
        QVERIFY(!editorControls(w).mnuCancel->isEnabled());
        QVERIFY(!w->mnuEdit->isEnabled());

        w->SSTab1->setCurrentIndex(tab);
        QVERIFY(editorControls(w).cmdUpdate->isEnabled());
        QVERIFY(editorControls(w).cmdCancel->isEnabled());
        QVERIFY(editorControls(w).mnuUpdate->isEnabled());
        QVERIFY(editorControls(w).mnuCancel->isEnabled());
        QVERIFY(!editorControls(w).cmdAdd->isEnabled());
        QVERIFY(!editorControls(w).cmdEdit->isEnabled());
        QVERIFY(!editorControls(w).mnuAdd->isEnabled());
    }

    // ---- Liturgy ----------------------------------------------------------

    void liturgyCover_data()
    {
        QTest::addColumn<QString>("entry"); // empty: no current row
        QTest::addColumn<bool>("covered");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("outlines");

        QTest::newRow("liturgy entry") << "Call to Worship" << false << true << true;
        QTest::newRow("song") << "Amazing Grace" << true << false << false;
        QTest::newRow("presentation") << "Easter Slides" << true << false << false;
        // Without a current row Edit stays as the notice part of the change
        // left it (disabled); the cover and the Outlines box keep what the
        // test left (the opposite of the song's case).
        QTest::newRow("no current row") << "" << false << false << true;
    }

    void liturgyCover()
    {
        QFETCH(QString, entry);
        QFETCH(bool, covered);
        QFETCH(bool, edit);
        QFETCH(bool, outlines);

        if (entry.isEmpty())
            QVERIFY(m_run.fx->moveOffTheEnd());
        else
            QVERIFY(m_run.fx->moveTo(entry));
        showTab(w, Songs);
        editorControls(w).txtLiturgyCover->hide();
        editorControls(w).cmdEdit->setEnabled(true);
        editorControls(w).chkOutline->setEnabled(true);
        editorControls(w).cmdAdd->setEnabled(false);

        w->SSTab1->setCurrentIndex(Liturgy);

        QCOMPARE(!editorControls(w).txtLiturgyCover->isHidden(), covered);
        QCOMPARE(editorControls(w).cmdEdit->isEnabled(), edit);
        QCOMPARE(editorControls(w).chkOutline->isEnabled(), outlines);
        QVERIFY(editorControls(w).cmdAdd->isEnabled());
        QVERIFY(!editorControls(w).mnuAdd->isEnabled());
        QVERIFY(!editorControls(w).mnuEditSong->isEnabled());
        QVERIFY(!editorControls(w).cmdUpdate->isEnabled());
        if (covered) {
            // The cover lies over the liturgy box, which shows the other
            // entry's first verse.
            QVERIFY(isOrHolds(editorControls(w).txtLiturgyCover, editorControls(w).txtLiturgy->parentWidget()->childAt(
                                                      editorControls(w).txtLiturgy->geometry().center())));
        }
    }

    // ---- Songs: the verse panel ---------------------------------------------

    void songsVersePanel_data()
    {
        QTest::addColumn<QString>("entry"); // empty: no current row
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("scrollEnabled");
        QTest::addColumn<bool>("editEnabled");

        QTest::newRow("liturgy entry") << "Call to Worship" << 76 << false << true;
        QTest::newRow("song") << "Amazing Grace" << 19 << true << true;
        QTest::newRow("no current row: the panel does not change") << "" << 19 << false << false;
    }

    void songsVersePanel()
    {
        QFETCH(QString, entry);
        QFETCH(int, position);
        QFETCH(bool, scrollEnabled);
        QFETCH(bool, editEnabled);

        if (entry.isEmpty())
            QVERIFY(m_run.fx->moveOffTheEnd());
        else
            QVERIFY(m_run.fx->moveTo(entry));
        showTab(w, Bible);
        editorControls(w).VScroll1->setValue(19);
        editorControls(w).VScroll1->setEnabled(false);
        editorControls(w).cmdEdit->setEnabled(!editEnabled);

        w->SSTab1->setCurrentIndex(Songs);

        QCOMPARE(editorControls(w).VScroll1->value(), position);
        QCOMPARE(editorControls(w).VScroll1->isEnabled(), scrollEnabled);
        QCOMPARE(editorControls(w).cmdEdit->isEnabled(), editEnabled);
        QVERIFY(editorControls(w).cmdAdd->isEnabled());
        QVERIFY(editorControls(w).chkOutline->isEnabled());
    }

    // ---- Bible --------------------------------------------------------------

    void bibleTab_data()
    {
        QTest::addColumn<bool>("bibleLoaded");
        QTest::newRow("Bible loaded") << true;
        QTest::newRow("no Bible") << false;
    }

    void bibleTab()
    {
        QFETCH(bool, bibleLoaded);
        bibleState().loaded = bibleLoaded;
        QVERIFY(m_run.fx->moveTo(QStringLiteral("Amazing Grace")));
        w->help.HelpContextID = 0;

        w->SSTab1->setCurrentIndex(Bible);

        QCOMPARE(editorControls(w).cmdEdit->isEnabled(), bibleLoaded);
        QCOMPARE(editorControls(w).cmdAdd->isEnabled(), bibleLoaded);
        QCOMPARE(editorControls(w).chkOutline->isEnabled(), bibleLoaded);
        QCOMPARE(w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->isEnabled(), bibleLoaded);
        QCOMPARE(w->mnuEdit->isEnabled(), bibleLoaded);
        QCOMPARE(w->help.HelpContextID, 1020);

        w->SSTab1->setToolTip(QStringLiteral("before"));
        w->help.HelpContextID = 0;
        w->SSTab1_SetTabToolTip();
        QCOMPARE(w->SSTab1->toolTip(), bibleLoaded ? QStringLiteral("Click Edit to make changes") : QString());
        QCOMPARE(w->help.HelpContextID, bibleLoaded ? 1020 : 0);
    }

    void hintHandler_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("editEnabled");
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("help");

        QTest::newRow("Bible, Edit available") << int(Bible) << true << false << "Click Edit to make changes" << 1020;
        QTest::newRow("Bible, Edit and Add") << int(Bible) << true << true << "Click Edit to make changes" << 1020;
        QTest::newRow("Bible, only Add") << int(Bible) << false << true << "Click Add to make a selection" << 7;
        QTest::newRow("Bible, neither") << int(Bible) << false << false << "" << 7;
        QTest::newRow("Songs, Edit available") << int(Songs) << true << true << "" << 7;
    }

    void hintHandler()
    {
        QFETCH(int, tab);
        QFETCH(bool, editEnabled);
        QFETCH(bool, addEnabled);
        QFETCH(QString, tip);
        QFETCH(int, help);

        showTab(w, tab);
        editorControls(w).cmdEdit->setEnabled(editEnabled);
        editorControls(w).cmdAdd->setEnabled(addEnabled);
        w->SSTab1->setToolTip(QStringLiteral("before"));
        w->help.HelpContextID = 7;

        // Any pointer movement over the tab strip runs it.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->SSTab1->tabBar()->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->SSTab1->tabBar(), &move);

        QCOMPARE(w->SSTab1->toolTip(), tip);
        QCOMPARE(w->help.HelpContextID, help);
    }

    // ---- PowerPoint ---------------------------------------------------------

    void powerPointTab_data()
    {
        QTest::addColumn<bool>("noPowerPoint");
        QTest::addColumn<QString>("show");  // "": none; "Easter", "Harvest": that one runs; "gone": unreadable
        QTest::addColumn<QString>("entry"); // current row; "": none
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("menuAdd");
        QTest::addColumn<bool>("editMenu");
        QTest::addColumn<QString>("slideControls"); // "show": buttons on, options off; "idle": the reverse; "kept"
        QTest::addColumn<bool>("fileEmptied");

        // Before the change Add, Edit and the Add item are disabled and the
        // slide-show controls stand in a mixed state.
        QTest::newRow("no show, presentation current")
            << false << "" << "Easter Slides" << true << true << true << true << "idle" << false;
        QTest::newRow("no show, song current: Add keeps its state")
            << false << "" << "Amazing Grace" << false << false << false << true << "idle" << true;
        QTest::newRow("no show, no current row") << false << "" << "" << false << false << false << true << "idle"
                                                 << true;
        QTest::newRow("its own show runs")
            << false << "Easter" << "Easter Slides" << false << false << false << true << "show" << false;
        QTest::newRow("another presentation's show runs")
            << false << "Harvest" << "Easter Slides" << true << true << true << true << "kept" << false;
        QTest::newRow("a show runs, song current")
            << false << "Easter" << "Amazing Grace" << false << true << true << true << "kept" << true;
        QTest::newRow("the running show can no longer be read")
            << false << "gone" << "Easter Slides" << true << true << true << true << "idle" << false;
        QTest::newRow("without PowerPoint") << true << "" << "Easter Slides" << false << false << false << false
                                            << "idle" << false;
        QTest::newRow("without PowerPoint, a show flagged")
            << true << "Easter" << "Easter Slides" << false << false << false << false << "idle" << false;
    }

    void powerPointTab()
    {
        QFETCH(bool, noPowerPoint);
        QFETCH(QString, show);
        QFETCH(QString, entry);
        QFETCH(bool, edit);
        QFETCH(bool, add);
        QFETCH(bool, menuAdd);
        QFETCH(bool, editMenu);
        QFETCH(QString, slideControls);
        QFETCH(bool, fileEmptied);

        presentationState().noPowerPoint = noPowerPoint;
        if (!show.isEmpty()) {
            presentationState().showRunning = true;
            const bool gone = show == "gone";
            auto p = std::make_shared<FakePresentation>(QStringLiteral("/home/op/Cantiva/PowerPoint/"),
                                                        (gone ? QStringLiteral("Easter") : show) + ".PPT");
            p->gone = gone;
            gPresentation = p;
        }
        if (entry.isEmpty())
            QVERIFY(m_run.fx->moveOffTheEnd());
        else
            QVERIFY(m_run.fx->moveTo(entry));
        showTab(w, Songs);
        controls::control<QLineEdit>(w, "txtFile")->setText(QStringLiteral("before.ppt"));
        editorControls(w).cmdAdd->setEnabled(false);
        editorControls(w).cmdEdit->setEnabled(false);
        editorControls(w).mnuAdd->setEnabled(false);
        const QList<QWidget *> buttons = {controls::control<QPushButton>(w, "cmdBlack"), controls::control<QPushButton>(w, "cmdDone"), controls::control<QPushButton>(w, "cmdPause"), controls::control<QPushButton>(w, "cmdContinue"), controls::control<SlideStepper>(w, "UpDown1")};
        const QList<QWidget *> options = {controls::control<QRadioButton>(w, "optManual"), controls::control<QRadioButton>(w, "optTimed")};
        const QList<bool> mixed = {true, false, true, false, true};
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setEnabled(mixed[i]);
        controls::control<QRadioButton>(w, "optManual")->setEnabled(false);
        controls::control<QRadioButton>(w, "optTimed")->setEnabled(true);

        w->SSTab1->setCurrentIndex(PowerPoint);

        QCOMPARE(editorControls(w).cmdEdit->isEnabled(), edit);
        QCOMPARE(editorControls(w).cmdAdd->isEnabled(), add);
        QCOMPARE(editorControls(w).mnuAdd->isEnabled(), menuAdd);
        QCOMPARE(w->mnuEdit->isEnabled(), editMenu);
        QCOMPARE(controls::control<QLineEdit>(w, "txtFile")->text().isEmpty(), fileEmptied);
        QVERIFY(!editorControls(w).lstFonts->isEnabled());
        QVERIFY(!w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->isEnabled());
        QCOMPARE(w->findChild<QAction *>(QStringLiteral("popcopyToClipboard"))->text(), QStringLiteral("Copy ..."));
        QCOMPARE(!controls::control<QLabel>(w, "lblnoPP")->isHidden(), noPowerPoint);
        if (noPowerPoint) {
            QVERIFY(controls::control<QLabel>(w, "lblnoPP")->isVisible());
            QCOMPARE(controls::control<QLabel>(w, "lblnoPP")->text(), QStringLiteral("Program must be later than PowerPoint 97"));
        }
        for (int i = 0; i < buttons.size(); ++i) {
            const bool expected = slideControls == "kept" ? mixed[i] : slideControls == "show";
            QCOMPARE(buttons[i]->isEnabled(), expected);
        }
        if (slideControls == "kept") {
            QVERIFY(!controls::control<QRadioButton>(w, "optManual")->isEnabled());
            QVERIFY(controls::control<QRadioButton>(w, "optTimed")->isEnabled());
        } else {
            for (QWidget *o : options)
                QCOMPARE(o->isEnabled(), slideControls != "show");
        }
        // A tab change never steers the show.
        if (auto p = std::dynamic_pointer_cast<FakePresentation>(gPresentation))
            QCOMPARE(p->sets, QList<int>());
    }

    // All five tabs stand on the strip, none behind scroll arrows, and
    // every caption is whole, whichever tab is current and during Add (the
    // strip drawn as the screen shows it).
    void allTabsShow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("adding");
        for (int tab = 0; tab < 5; ++tab) {
            QTest::addRow("%s", qPrintable(kTabNames[tab])) << tab << false;
            if (tab == 0 || tab == 1 || tab == 3) // (an addition on PowerPoint starts with a file dialog)
                QTest::addRow("%s, Add", qPrintable(kTabNames[tab])) << tab << true;
        }
    }
    void allTabsShow()
    {
        QFETCH(int, tab);
        QFETCH(bool, adding);
        showTab(w, tab);
        if (adding)
            w->editorPanel()->cmdAdd_Click();
        QTabBar *strip = w->SSTab1->tabBar();
        strip->grab();
        QVERIFY(!strip->usesScrollButtons());
        QVERIFY(strip->sizeHint().width() <= w->SSTab1->width());
        QCOMPARE(strip->tabRect(0).left(), 0);
        for (int i = 0; i < 5; ++i) {
            const QRect r = strip->tabRect(i);
            QVERIFY2(strip->rect().contains(r), qPrintable(kTabNames[i]));
            QVERIFY(r.width() > strip->fontMetrics().horizontalAdvance(kTabNames[i]));
        }
        if (adding)
            w->editorPanel()->cmdCancel_Click();
    }

    // On the PowerPoint tab the slide-show frame covers the fields under it:
    // where the copyright box lies under it, the frame's own background is
    // seen.
    void slideFrameCoversTheFields()
    {
        showTab(w, PowerPoint);
        QWidget *central = w->centralWidget();
        const QPoint p = editorControls(w).txtCopyright->mapTo(central, QPoint(editorControls(w).txtCopyright->width() - 10, 3));
        QVERIFY(controls::control<QGroupBox>(w, "FramePP")->geometry().contains(p));
        QCOMPARE(controls::control<QGroupBox>(w, "FramePP")->childAt(controls::control<QGroupBox>(w, "FramePP")->mapFrom(central, p)), nullptr);
        // The frame's grey, not the light yellow of the locked box.
        const QColor seen = central->grab().toImage().pixelColor(p);
        QVERIFY2(seen.red() == seen.green() && seen.green() == seen.blue(), qPrintable(seen.name()));
        QVERIFY(seen != editorControls(w).txtCopyright->palette().color(QPalette::Base));
    }

    // ---- Focus and live -----------------------------------------------------

    void focusAfterTabChange_data()
    {
        QTest::addColumn<bool>("dualScreen");
        QTest::addColumn<bool>("wasLive"); // the LIVE label shows before the change
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<bool>("toGrid");

        QTest::newRow("single screen") << false << false << true << false;
        QTest::newRow("single screen, live") << false << true << true << false;
        QTest::newRow("dual screen") << true << false << true << true;
        // The change turns live off first: the grid takes the keyboard.
        QTest::newRow("dual screen, live") << true << true << true << true;
        QTest::newRow("dual screen, window hidden") << true << false << false << false;
    }

    void focusAfterTabChange()
    {
        QFETCH(bool, dualScreen);
        QFETCH(bool, wasLive);
        QFETCH(bool, windowShown);
        QFETCH(bool, toGrid);

        screenGeometry().dualScreen = dualScreen;
        QVERIFY(m_run.fx->moveTo(QStringLiteral("Amazing Grace")));
        // The search box takes the keyboard first: its own focus handling
        // turns live off, so a live case goes live after it, before each
        // change.
        controls::control<QLineEdit>(w, "txtSearch")->setFocus();
        QCOMPARE(w->focusWidget(), controls::control<QLineEdit>(w, "txtSearch"));
        if (!windowShown)
            w->hide();

        for (int tab : {int(Bible), int(Liturgy), int(PowerPoint), int(Songs)}) {
            if (wasLive)
                w->Live(true);
            w->SSTab1->setCurrentIndex(tab);
            QVERIFY(controls::control<QLabel>(w, "lblLive")->isHidden());
            QCOMPARE(w->focusWidget(), toGrid ? static_cast<QWidget *>(w->entryListPanel()->grid()) : controls::control<QLineEdit>(w, "txtSearch"));
        }
    }

    // Every change of tab runs the handler once, which turns live off and
    // gives the keyboard to the main window; a change made by code does not
    // list the tab's kind, a click on a tab does, after the tab has changed.
    void tabChangesAndTheList()
    {
        QList<int> listed;
        w->selectedTabHook = [this, &listed] { listed << w->SSTab1->currentIndex(); };
        w->Live(true);

        // The handler turns live off; the same tab again runs nothing.
        w->SSTab1->setCurrentIndex(Bible);
        QVERIFY(controls::control<QLabel>(w, "lblLive")->isHidden());
        w->Live(true);
        w->SSTab1->setCurrentIndex(Bible);
        QVERIFY(!controls::control<QLabel>(w, "lblLive")->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(listed, QList<int>());

        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The grid's focus turns live off: live again after it, so that
        // the click is what turns it off.
        w->entryListPanel()->grid()->setFocus();
        w->Live(true);
        QVERIFY(!controls::control<QLabel>(w, "lblLive")->isHidden());
        QTabBar *strip = w->SSTab1->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(Liturgy).center());
        QTRY_COMPARE(listed, QList<int>{Liturgy});
        QCOMPARE(w->SSTab1->currentIndex(), int(Liturgy));
        QVERIFY(controls::control<QLabel>(w, "lblLive")->isHidden());

        // The strip keeps the focus (as it does while the projection is
        // shown): the next click brings no focus event, and still lists the
        // kind of the tab clicked, once.
        QVERIFY(strip->hasFocus());
        w->Live(true);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(Songs).center());
        QTRY_COMPARE(listed, (QList<int>{Liturgy, Songs}));
        QCOMPARE(w->SSTab1->currentIndex(), int(Songs));
        QVERIFY(controls::control<QLabel>(w, "lblLive")->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(listed, (QList<int>{Liturgy, Songs}));
    }

    // A click on a tab reaches the screen in one paint of the window: the
    // new list's rows, and the scroll bar of a verse box whose text is
    // longer than the box, are settled before it, so that nothing of the
    // tab is painted again after it.
    void tabClickPaintsOnce()
    {
        const QString verse = QStringLiteral("Line one\nLine two\nLine three\nLine four\nLine five\nLine six\nLine seven");
        QVERIFY(m_run.fx->makeSong(QStringLiteral("A Long Verse"), verse));
        QTabBar *strip = w->SSTab1->tabBar();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(Bible).center());
        QTRY_COMPARE(w->SSTab1->currentIndex(), int(Bible));
        QTest::qWait(100);

        const EditorControls e = editorControls(w);
        QWidget *grid = w->entryListPanel()->grid()->viewport();
        QMap<QObject *, int> paints;
        EventCounter counter(QEvent::Paint, paints);
        qApp->installEventFilter(&counter);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(Songs).center());
        QTRY_VERIFY(paints.value(grid) > 0);
        QTest::qWait(200);
        qApp->removeEventFilter(&counter);

        // The Songs list opens at its first title, the long verse.
        QCOMPARE(editorControls(w).txtTitle->text(), QStringLiteral("A Long Verse"));
        QCOMPARE(e.txtVerse[1]->toPlainText(), verse);
        QVERIFY(e.txtVerse[1]->verticalScrollBar()->isVisible());
        QCOMPARE(paints.value(e.Picture2_6), 1);
        QCOMPARE(paints.value(e.txtVerse[1]->verticalScrollBar()), 1);
        QCOMPARE(paints.value(grid), 1);
    }

    // The live switch: the LIVE label, the caption of a minimised
    // window, and the slide-show watch timer while a show runs.
    void basicLiveSwitch()
    {
        w->Live(true);
        QVERIFY(!controls::control<QLabel>(w, "lblLive")->isHidden());
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
        QVERIFY(!controls::control<QTimer>(w, "Timer5")->isActive());

        w->showMinimized();
        w->Live(true);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva  [LIVE]"));
        w->Live(false);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
        QVERIFY(controls::control<QLabel>(w, "lblLive")->isHidden());

        presentationState().showRunning = true;
        w->Live(true);
        QVERIFY(controls::control<QTimer>(w, "Timer5")->isActive());
        w->Live(false);
        QVERIFY(!controls::control<QTimer>(w, "Timer5")->isActive());
    }
};

QTEST_MAIN(TstMainTabs)
#include "tst_maintabs.moc"
