// A long text in a multi-line box: the start goes in, the rest follows when
// the box is used, without being a change; changes made by code before
// that keep the whole text right.
#include "platform/boxtext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<void(QWidget *)>)
Q_DECLARE_METATYPE(std::function<void(QPlainTextEdit *)>)

namespace {

// Long, with every kind of line break, a no-break space and characters of
// two halves, some of them where the start may end.
QString mixedText()
{
    QString s;
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xB5");   // a musical note, two halves
    for (int i = 0; s.size() < 40000; ++i)
        s += QStringLiteral("Line %1 of the verse\r\n").arg(i) + pair + QStringLiteral("\r\r\n\xA0end\n")
            + QChar(QChar::LineSeparator) + QStringLiteral("x") + QChar(QChar::ParagraphSeparator) + pair;
    return s;
}

// The text as a box gives it back when it was put in whole.
QString asWhole(const QString &text)
{
    QPlainTextEdit box;
    box.setPlainText(text);
    return box.toPlainText();
}

std::unique_ptr<QWidget> makeBox(bool plain)
{
    std::unique_ptr<QWidget> box;
    if (plain)
        box = std::make_unique<QPlainTextEdit>();
    else
        box = std::make_unique<QTextEdit>();
    box->resize(253, 78);   // a verse box of the main window
    return box;
}

// A window whose focus stays in another box, with the box in it.
struct Window {
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    QPlainTextEdit *box = new QPlainTextEdit(&window);
    Window()
    {
        box->setGeometry(0, 30, 253, 78);
        window.resize(400, 300);
    }
};

QAbstractScrollArea *area(QWidget *box)
{
    return static_cast<QAbstractScrollArea *>(box);
}

QTextDocument *documentOf(QWidget *box)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        return p->document();
    return static_cast<QTextEdit *>(box)->document();
}

QString held(QWidget *box)
{
    return documentOf(box)->toPlainText();
}

} // namespace

class TstBoxText : public QObject
{
    Q_OBJECT
private slots:
    void startAndWhole_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inPart");
        QTest::newRow("short") << true << QStringLiteral("Amazing grace\nhow sweet") << false;
        QTest::newRow("a little over the start") << true << QString(3000, 'v') << false;
        QTest::newRow("one line without a break") << true << QString(32767, 'v') << true;
        QTest::newRow("many short lines") << true << QStringLiteral("x\n").repeated(16000) << true;
        QTest::newRow("every kind of break") << true << mixedText() << true;
        QTest::newRow("rich text box") << false << mixedText() << true;
        // The start would end between the two halves of a CR LF or of a
        // character.
        QTest::newRow("CR LF at the start's end") << true << QString(2047, 'a') + QStringLiteral("\r\n").repeated(3000)
                                                  << true;
        QTest::newRow("pair at the start's end")
            << true << QString(2047, 'a') + QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(3000) << true;
    }

    void startAndWhole()
    {
        QFETCH(bool, plain);
        QFETCH(QString, text);
        QFETCH(bool, inPart);
        auto box = makeBox(plain);
        BoxText::set(box.get(), text);
        QCOMPARE(BoxText::isWhole(box.get()), !inPart);
        if (inPart)
            QVERIFY2(held(box.get()).size() < 5000, qPrintable(QString::number(held(box.get()).size())));
        const QString whole = asWhole(text);
        QCOMPARE(BoxText::text(box.get()), whole);
        BoxText::complete(box.get());
        QVERIFY(BoxText::isWhole(box.get()));
        QCOMPARE(held(box.get()), whole);
        QCOMPARE(BoxText::text(box.get()), whole);
        // A short text after a long one goes in whole.
        BoxText::set(box.get(), QStringLiteral("short"));
        QVERIFY(BoxText::isWhole(box.get()));
        QCOMPARE(held(box.get()), QStringLiteral("short"));
    }

    // What the operator does that may show or change more of the text.
    void restComesWhenNeeded_data()
    {
        QTest::addColumn<std::function<void(QWidget *)>>("act");
        QTest::addColumn<bool>("comes");
        QTest::newRow("focus") << std::function<void(QWidget *)>([](QWidget *b) {
            QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(b, &e);
        }) << true;
        QTest::newRow("wheel") << std::function<void(QWidget *)>([](QWidget *b) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(area(b)->viewport(), &e);
        }) << true;
        QTest::newRow("click") << std::function<void(QWidget *)>([](QWidget *b) {
            QTest::mousePress(area(b)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        }) << true;
        QTest::newRow("scroll bar") << std::function<void(QWidget *)>([](QWidget *b) {
            area(b)->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        }) << true;
        QTest::newRow("much larger") << std::function<void(QWidget *)>([](QWidget *b) { b->resize(1200, 900); })
                                     << true;
        QTest::newRow("much smaller font") << std::function<void(QWidget *)>([](QWidget *b) {
            QFont f = b->font();
            f.setPixelSize(3);
            b->setFont(f);
        }) << true;
        QTest::newRow("smaller") << std::function<void(QWidget *)>([](QWidget *b) { b->resize(200, 60); }) << false;
        QTest::newRow("text read") << std::function<void(QWidget *)>([](QWidget *b) { BoxText::text(b); }) << false;
    }

    void restComesWhenNeeded()
    {
        QFETCH(std::function<void(QWidget *)>, act);
        QFETCH(bool, comes);
        Window w;
        const QString text = QString(32767, 'v');
        BoxText::set(w.box, text);
        w.window.show();
        QApplication::processEvents();
        QVERIFY(!BoxText::isWhole(w.box));
        act(w.box);
        QCOMPARE(BoxText::isWhole(w.box), comes);
        QCOMPARE(BoxText::text(w.box), text);
    }

    // The rest coming is no change: no signal, no undo step, the caret,
    // selection, scroll position and modified mark stay.
    void restComingIsNoChange_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << true;
        QTest::newRow("rich") << false;
    }

    void restComingIsNoChange()
    {
        QFETCH(bool, plain);
        auto box = makeBox(plain);
        const QString text = QStringLiteral("line\n").repeated(5000);
        BoxText::set(box.get(), text);
        QTextCursor c(documentOf(box.get()));
        c.setPosition(7);
        c.setPosition(12, QTextCursor::KeepAnchor);
        if (plain)
            static_cast<QPlainTextEdit *>(box.get())->setTextCursor(c);
        else
            static_cast<QTextEdit *>(box.get())->setTextCursor(c);
        area(box.get())->verticalScrollBar()->setValue(3);
        const int scroll = area(box.get())->verticalScrollBar()->value();
        QSignalSpy changed(box.get(), SIGNAL(textChanged()));
        BoxText::complete(box.get());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!documentOf(box.get())->isUndoAvailable());
        QVERIFY(!documentOf(box.get())->isModified());
        const QTextCursor after = plain ? static_cast<QPlainTextEdit *>(box.get())->textCursor()
                                        : static_cast<QTextEdit *>(box.get())->textCursor();
        QCOMPARE(after.anchor(), 7);
        QCOMPARE(after.position(), 12);
        QCOMPARE(area(box.get())->verticalScrollBar()->value(), scroll);
        QCOMPARE(held(box.get()), asWhole(text));
    }

    // Changes made by code while the rest is still to come.
    void changesByCode_data()
    {
        QTest::addColumn<std::function<void(QPlainTextEdit *)>>("change");
        QTest::addColumn<QString>("whole");
        const QString text = QStringLiteral("verse line\n").repeated(4000);
        QTest::newRow("all replaced") << std::function<void(QPlainTextEdit *)>([](QPlainTextEdit *b) {
            b->setPlainText(QStringLiteral("new"));
        }) << QStringLiteral("new");
        QTest::newRow("replaced by the same text") << std::function<void(QPlainTextEdit *)>([text](QPlainTextEdit *b) {
            b->setPlainText(text);
        }) << text;
        QTest::newRow("cleared") << std::function<void(QPlainTextEdit *)>([](QPlainTextEdit *b) { b->clear(); })
                                 << QString();
        QTest::newRow("typed at the start") << std::function<void(QPlainTextEdit *)>([](QPlainTextEdit *b) {
            QTest::keyClicks(b, QStringLiteral("New "));
        }) << QStringLiteral("New ") + text;
        QTest::newRow("inserted in the middle") << std::function<void(QPlainTextEdit *)>([](QPlainTextEdit *b) {
            QTextCursor c(b->document());
            c.setPosition(11);
            c.insertText(QStringLiteral("chorus\n"));
        }) << QStringLiteral("verse line\nchorus\n") + text.mid(11);
        QTest::newRow("first line removed") << std::function<void(QPlainTextEdit *)>([](QPlainTextEdit *b) {
            QTextCursor c(b->document());
            c.setPosition(11, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }) << text.mid(11);
    }

    void changesByCode()
    {
        QFETCH(std::function<void(QPlainTextEdit *)>, change);
        QFETCH(QString, whole);
        QPlainTextEdit box;
        box.resize(253, 78);
        BoxText::set(&box, QStringLiteral("verse line\n").repeated(4000));
        QVERIFY(!BoxText::isWhole(&box));
        change(&box);
        QCOMPARE(BoxText::text(&box), whole);
        BoxText::complete(&box);
        QCOMPARE(box.toPlainText(), whole);
    }
};

QTEST_MAIN(TstBoxText)
#include "tst_boxtext.moc"
