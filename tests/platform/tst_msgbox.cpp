// Message boxes through the test recorder: what is recorded, what is
// answered; and where a real box stands.
#include "platform/msgbox.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgResult)

class TstMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void recordsTheBox()
    {
        MsgBoxRecorder rec;
        MsgBox(QStringLiteral("Invalid key"), MsgButtons::OK, MsgIcon::Exclamation);
        MsgBox(QStringLiteral("Overwrite?"), MsgButtons::YesNo, MsgIcon::Question, 2,
               QStringLiteral("Save As"));
        QCOMPARE(rec.boxes.size(), 2);
        const MsgBoxRecord &a = rec.boxes.at(0);
        QCOMPARE(a.text, QStringLiteral("Invalid key"));
        QCOMPARE(a.title, QStringLiteral("Cantiva"));
        QCOMPARE(a.buttons, MsgButtons::OK);
        QCOMPARE(a.icon, MsgIcon::Exclamation);
        QCOMPARE(a.defaultButton, 1);
        const MsgBoxRecord &b = rec.boxes.at(1);
        QCOMPARE(b.title, QStringLiteral("Save As"));
        QCOMPARE(b.icon, MsgIcon::Question);
        QCOMPARE(b.defaultButton, 2);
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Invalid key"), QStringLiteral("Overwrite?")}));
    }

    void unscriptedAnswerIsTheDefaultButton_data()
    {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<MsgResult>("answer");
        QTest::newRow("OK") << MsgButtons::OK << 1 << MsgResult::OK;
        QTest::newRow("OKCancel 2") << MsgButtons::OKCancel << 2 << MsgResult::Cancel;
        QTest::newRow("YesNo 1") << MsgButtons::YesNo << 1 << MsgResult::Yes;
        QTest::newRow("YesNo 2") << MsgButtons::YesNo << 2 << MsgResult::No;
        QTest::newRow("YesNoCancel 3") << MsgButtons::YesNoCancel << 3 << MsgResult::Cancel;
        QTest::newRow("AbortRetryIgnore 2") << MsgButtons::AbortRetryIgnore << 2 << MsgResult::Retry;
        QTest::newRow("RetryCancel 1") << MsgButtons::RetryCancel << 1 << MsgResult::Retry;
        QTest::newRow("third of two falls back to first") << MsgButtons::YesNo << 3 << MsgResult::Yes;
    }
    void unscriptedAnswerIsTheDefaultButton()
    {
        QFETCH(MsgButtons, buttons);
        QFETCH(int, defaultButton);
        QFETCH(MsgResult, answer);
        MsgBoxRecorder rec;
        QCOMPARE(MsgBox(QStringLiteral("?"), buttons, MsgIcon::Question, defaultButton), answer);
        QCOMPARE(rec.boxes.at(0).answer, answer);
    }

    void scriptedAnswersInOrder()
    {
        MsgBoxRecorder rec;
        rec.queueAnswer(MsgResult::Yes);
        rec.queueAnswer(MsgResult::No);
        QCOMPARE(MsgBox(QStringLiteral("1"), MsgButtons::YesNo, MsgIcon::Question, 2), MsgResult::Yes);
        QCOMPARE(MsgBox(QStringLiteral("2"), MsgButtons::YesNo, MsgIcon::Question, 1), MsgResult::No);
        QCOMPARE(MsgBox(QStringLiteral("3"), MsgButtons::YesNo, MsgIcon::Question, 1), MsgResult::Yes);
        QVERIFY(rec.answers.isEmpty());
    }

    void applicationTitleCanChange()
    {
        MsgBoxRecorder rec;
        SetApplicationTitle(QStringLiteral("...Wrong"));
        MsgBox(QStringLiteral("Cantiva is already running"));
        SetApplicationTitle(QStringLiteral("Cantiva"));
        QCOMPARE(rec.boxes.at(0).title, QStringLiteral("...Wrong"));
    }

    void inputBox()
    {
        MsgBoxRecorder rec;
        QCOMPARE(InputBox(QStringLiteral("Select Title for Print-out"), QStringLiteral("Print List"),
                          QStringLiteral("Cantiva - Selected List")),
                 QStringLiteral("Cantiva - Selected List"));
        rec.queueInput(QString());
        QCOMPARE(InputBox(QStringLiteral("Enter new folder name"), QStringLiteral("New Pictures Folder")),
                 QString());
        QCOMPARE(rec.inputs.size(), 2);
        QCOMPARE(rec.inputs.at(1).prompt, QStringLiteral("Enter new folder name"));
        QCOMPARE(rec.inputs.at(1).title, QStringLiteral("New Pictures Folder"));
        QVERIFY(rec.boxes.isEmpty());
    }

    // A box with no window to stand over (a start-up message) shows in the
    // middle of the operator's screen even with the mouse on the projector's.
    void boxWithoutAWindowShowsOnTheOperatorScreen()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("needs the test platform's two screens");
        QScreen *primary = QGuiApplication::primaryScreen();
        QScreen *other = screens.at(0) == primary ? screens.at(1) : screens.at(0);
        QCursor::setPos(other->geometry().center());
        QRect shown;
        QScreen *shownOn = nullptr;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            shown = box->frameGeometry();
            shownOn = box->screen();
            box->accept();
        });
        QCOMPARE(QApplication::activeWindow(), nullptr);
        MsgBox(QStringLiteral("Error opening second port"), MsgButtons::OK, MsgIcon::Exclamation);
        QCOMPARE(shownOn, primary);
        QVERIFY2(primary->geometry().contains(shown), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                     .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        QVERIFY(qAbs(shown.center().x() - primary->availableGeometry().center().x()) <= 2);
    }

    // A box with a short text is still wide enough for its whole title.
    void titleWhole_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("untitled message") << false << "Invalid key" << "";
        QTest::newRow("titled input") << true << "Enter new folder name" << "New Pictures Folder";
        QTest::newRow("long title") << false << "No"
                                    << "A title much longer than the box's own text would need";
    }
    void titleWhole()
    {
        QFETCH(bool, input);
        QFETCH(QString, text);
        QFETCH(QString, title);
        int width = 0;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            width = box->width();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        if (input)
            InputBox(text, title);
        else
            MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, 1, title);
        const QString shown = title.isEmpty() ? ApplicationTitle() : title;
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(shown) + 160,
                 qPrintable(QStringLiteral("%1 pixels wide").arg(width)));
    }

    void recorderGoneMeansNoneInForce()
    {
        {
            MsgBoxRecorder rec;
            QCOMPARE(MsgBoxRecorder::current(), &rec);
        }
        QCOMPARE(MsgBoxRecorder::current(), nullptr);
    }
};

QTEST_MAIN(TstMsgBox)
#include "tst_msgbox.moc"
