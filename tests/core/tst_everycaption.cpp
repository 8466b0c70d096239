// Every caption of every window of the program whole, each tab of each
// window opened: no caption cut by the box that holds it or drawn over
// another one, no control sticking out of its frame, no tab hidden behind
// a tab strip's scroll arrows, no line of a read-only text wider than its
// box. The main window also with the projector's lamps shown; the key help
// shows (and so prints) every line, the Bible commands included.
#include "common/captions.h"
#include "common/mainwindowfixture.h"
#include "common/programwindows.h"

#include "core/frmsplash.h"
#include "pictures/frmpictures.h"
#include "plan/frmmail.h"
#include "reports/frmdisplaykeys.h"
#include "platform/outlinehost.h"
#include "settings/frmdefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// What is wrong with the captions of `window`, with each tab of its tab
// controls opened in turn; each line names the tab it was seen on.
QStringList problems(QWidget *window)
{
    QStringList found;
    // The options' outline previews count by their letters: their boxes
    // are taller than the letter.
    QList<const QWidget *> byContent;
    if (auto *d = qobject_cast<FrmDefaults *>(window))
        byContent = {d->OutLine1->widget(), d->OutLine2->widget()};
    // The picture window's text region is sized as the operator's region
    // is, whatever its instruction text needs: it is no caption box.
    QWidget *region = nullptr;
    if (auto *d = qobject_cast<FrmPictures *>(window))
        region = d->lblText;
    const auto look = [&](const QString &where) {
        const bool regionShown = region && !region->isHidden();
        if (regionShown)
            region->hide();
        const QStringList seen = captions::cutCaptions(window) + captions::overlappingCaptions(window)
                                 + captions::clippedControls(window, false, byContent)
                                 + captions::hiddenTabs(window) + captions::cutTextLines(window);
        if (regionShown)
            region->show();
        for (const QString &p : seen)
            found << where + p;
    };
    QList<QPointer<QTabWidget>> tabs;
    for (QTabWidget *t : window->findChildren<QTabWidget *>())
        tabs << t;
    if (tabs.isEmpty())
        look(QString());
    for (const QPointer<QTabWidget> &t : tabs) {
        if (!t)
            continue;
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            look(QStringLiteral("tab \"%1\": ").arg(t->tabText(i)));
        }
        t->setCurrentIndex(was);
        QCoreApplication::processEvents();
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class TstEveryCaption : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }
    void init() { f.beginTest(); }
    void cleanup()
    {
        const QStringList texts = f.boxes->texts();
        // Each case starts without the boxes of the one before.
        f.boxes->boxes.clear();
        QVERIFY2(f.endTest(), qPrintable(texts.join(QStringLiteral(" | "))));
    }
    void cleanupTestCase() { f.tearDown(); }

    void mainWindow()
    {
        const QStringList found = problems(f.m);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }

    // Projector control ticked in the options: the lamps' row stands over
    // the search frame, which moves down.
    void mainWindowWithTheProjectorLamps()
    {
        programwindows::withWindow(f.m, QStringLiteral("Options"), [](QWidget *w) {
            auto *d = qobject_cast<FrmDefaults *>(w);
            QVERIFY(d);
            d->chkProjControl[0]->setChecked(true);
            d->cmdClose->click();
        });
        QStringList found = problems(f.m);
        programwindows::withWindow(f.m, QStringLiteral("Options"), [](QWidget *w) {
            auto *d = qobject_cast<FrmDefaults *>(w);
            QVERIFY(d);
            d->chkProjControl[0]->setChecked(false);
            d->cmdClose->click();
        });
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("title");
        for (const QString &title : programwindows::titles())
            QTest::newRow(qPrintable(title)) << title;
    }
    void everyWindow()
    {
        QFETCH(QString, title);
        bool shown = false;
        QStringList found;
        QVERIFY(programwindows::withWindow(f.m, title, [&](QWidget *w) {
            shown = w != nullptr;
            if (w)
                found = problems(w);
        }));
        QVERIFY(shown);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
        if (title == QLatin1String("Print List")) {
            // The question before the title box; the print-out goes on
            // with an empty title and finds no printer set up here.
            const QStringList texts = f.boxes->texts();
            QCOMPARE(texts.value(0), QStringLiteral("Do you wish to print the 7 items in the list"));
            QVERIFY(texts.value(1).startsWith(QLatin1String("No printer is set up.")));
            QCOMPARE(texts.size(), 2);
            f.boxes->boxes.clear();
        }
    }

    // Text offered in a box or kept in a list shows whole: the print-out's
    // title (a long weekday and month) from its first letter, a recipient
    // written as "Name <address>" without a part behind the list's edge.
    void textShownWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // added to the window's list; empty: none
        QTest::newRow("the list's title box") << "Print List" << "";
        QTest::newRow("a recipient with a name") << "Set up E-Mail Recipients" << "Pastor John <pastor@example.org>";
        QTest::newRow("a long recipient address")
            << "Set up E-Mail Recipients" << "Church Office <church.office@stmarys.example.org>";
    }
    void textShownWhole()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QStringList cut;
        bool shown = false;
        QVERIFY(programwindows::withWindow(f.m, title, [&](QWidget *w) {
            if (!w)
                return;
            shown = true;
            if (auto *mail = qobject_cast<FrmMail *>(w)) {
                mail->txtAdd->setText(text);
                mail->cmdAdd->click();
                QCoreApplication::processEvents();
                for (int i = 0; i < mail->lstRec->count(); ++i) {
                    const QString item = mail->lstRec->item(i)->text();
                    const int needed = mail->lstRec->fontMetrics().horizontalAdvance(item);
                    const QRect at = mail->lstRec->visualItemRect(mail->lstRec->item(i));
                    if (mail->lstRec->horizontalScrollBar()->maximum() > 0 || needed > at.width()
                        || at.right() >= mail->lstRec->viewport()->width())
                        cut << QStringLiteral("\"%1\": %2 > %3").arg(item).arg(needed).arg(at.width());
                }
                // Taken out again, so that nothing is kept of it.
                mail->lstRec->clear();
                return;
            }
            for (QLineEdit *edit : w->findChildren<QLineEdit *>()) {
                if (!edit->isVisible() || edit->text().isEmpty())
                    continue;
                // The line edit scrolls its text unless the text and the
                // caret fit between its frame, its text margins and the
                // two pixels it keeps free on each side.
                QStyleOptionFrame opt;
                opt.initFrom(edit);
                opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
                const QRect inner = edit->style()
                                        ->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                                        .marginsRemoved(edit->textMargins())
                                        .adjusted(2, 0, -2, 0);
                const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 1;
                if (needed > inner.width())
                    cut << QStringLiteral("\"%1\": %2 > %3").arg(edit->text()).arg(needed).arg(inner.width());
            }
        }));
        QVERIFY(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
        f.boxes->boxes.clear();
    }

    // The About box: the maker's name stands whole on the emblem's dark
    // field (white letters below it would be lost), and Enter presses OK.
    void aboutBox()
    {
        bool shown = false;
        QRect name, field;
        bool closedByEnter = false;
        QVERIFY(programwindows::withWindow(f.m, QStringLiteral("Cantiva"), [&](QWidget *w) {
            auto *d = qobject_cast<FrmSplash *>(w);
            if (!d)
                return;
            shown = true;
            name = captions::drawnCaption(d->lblCompanyProduct).translated(d->lblCompanyProduct->pos());
            field = d->Image2->geometry();
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == d ? focus : d, Qt::Key_Return);
            QCoreApplication::processEvents();
            closedByEnter = !frmSplashLoaded();
        }));
        QVERIFY(shown);
        QVERIFY(closedByEnter);
        QVERIFY2(field.contains(name), qPrintable(QStringLiteral("name %1,%2 %3x%4 outside the field %5,%6 %7x%8")
                                                      .arg(name.x()).arg(name.y()).arg(name.width()).arg(name.height())
                                                      .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())));
    }

    // The picture window with its lower buttons shown (More), and
    // collapsed again.
    void picturesWithMoreButtons()
    {
        QStringList expanded, collapsed;
        bool shown = false;
        programwindows::withWindow(f.m, QStringLiteral("Background Picture and Display Text Region"),
                                   [&](QWidget *w) {
                                       auto *d = qobject_cast<FrmPictures *>(w);
                                       if (!d)
                                           return;
                                       shown = true;
                                       d->cmdMore->click();
                                       QCoreApplication::processEvents();
                                       expanded = problems(d);
                                       d->cmdMore->click();
                                       QCoreApplication::processEvents();
                                       collapsed = problems(d);
                                   });
        QVERIFY(shown);
        QVERIFY2(expanded.isEmpty(), qPrintable(expanded.join(QStringLiteral("\n"))));
        QVERIFY2(collapsed.isEmpty(), qPrintable(collapsed.join(QStringLiteral("\n"))));
    }

    // The key help shows every one of its lines without scrolling, so its
    // printed image holds them all, the Bible commands at the end included.
    void keyHelpShowsEveryLine()
    {
        int hidden = -1;
        QString last;
        programwindows::withWindow(f.m, QStringLiteral("Display Key Functions"), [&](QWidget *w) {
            auto *d = qobject_cast<FrmDisplayKeys *>(w);
            if (!d)
                return;
            hidden = d->txtKeys->verticalScrollBar()->maximum();
            last = d->txtKeys->document()->lastBlock().text();
        });
        QVERIFY(last.startsWith(QLatin1Char('\\')));
        QVERIFY2(hidden == 0, qPrintable(QStringLiteral("%1 px behind the scroll bar").arg(hidden)));
    }
};

QTEST_MAIN(TstEveryCaption)
#include "tst_everycaption.moc"
