// Display after Esc shows the entry as it is now: what the projection keeps
// between Displays to paint a page again quickly never shows a page as it
// was before a change of the entry's text, colour, size or font.
//
// Each case has two entries of the same large text (drawn from its
// outlines, as a projector of today shows it): the twin already has the
// change. The twin is shown first, then the entry as it was, then the
// operator changes the entry in the main window and shows it again: the
// projection must show exactly the twin's page.
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"
#include "live/displaypanel.h"
#include "editor/editorpanel.h"
#include "settings/settingsstate.h"

#include "platform/vkeys.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kText = QStringLiteral("Grace\nPeace");
const QString kEdited = QStringLiteral("Mercy\nPeace");

} // namespace

class TstDisplayAgain : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // The projection as it is shown, after the events Display left.
    static QImage shown()
    {
        QCoreApplication::processEvents();
        return screen2()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage displayed(const QString &title)
    {
        if (!f.display(title))
            return {};
        return shown();
    }

    void escape()
    {
        MainWindowFixture::key(Vk::Escape);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            const auto entry = [&](const QString &title, const QString &text, int size, int colour,
                                   const QString &font) {
                QVariantMap values{{"Sequence", "1"}, {"Verse1", MainWindowFixture::crlf(text)}, {"FontSize", size}};
                fx.addEntry(db, title, values);
                fixtures::exec(db, QStringLiteral("Update Chorus set ForeColor = ?, Font = ? where Title = ?"),
                               {colour, font, title});
            };
            for (const QString &change : {QStringLiteral("text"), QStringLiteral("colour"), QStringLiteral("size"),
                                          QStringLiteral("font")}) {
                entry(QStringLiteral("Base ") + change, kText, 60, 0x00FFFF, QStringLiteral("Arial"));
                entry(QStringLiteral("Twin ") + change, change == QLatin1String("text") ? kEdited : kText,
                      change == QLatin1String("size") ? 72 : 60,
                      change == QLatin1String("colour") ? 0x00FF00 : 0x00FFFF,
                      change == QLatin1String("font") ? QStringLiteral("DejaVu Serif") : QStringLiteral("Arial"));
            }
        };
        QVERIFY(f.bringUp());
    }

    void init() { f.beginTest(); }

    void cleanup()
    {
        EditorPanel::chooseColour = nullptr;
        QVERIFY2(f.endTest(), "no message box is shown");
    }

    void cleanupTestCase() { f.tearDown(); }

    void pageFollowsTheChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("text edited") << "text";
        QTest::newRow("text colour") << "colour";
        QTest::newRow("text size") << "size";
        QTest::newRow("font") << "font";
    }

    void pageFollowsTheChange()
    {
        QFETCH(QString, change);
        settingsState().outlineColour1 = 0xFF0000;
        settingsState().outlineColour2 = 0xFFFFFF;

        const QImage twin = displayed(QStringLiteral("Twin ") + change);
        QVERIFY(!twin.isNull());
        escape();
        const QImage before = displayed(QStringLiteral("Base ") + change);
        QVERIFY(!before.isNull());
        QVERIFY(before != twin);
        escape();

        // The operator changes the entry in the main window.
        QVERIFY(f.moveTo(QStringLiteral("Base ") + change));
        if (change == QLatin1String("text")) {
            f.m->editorPanel()->cmdEdit_Click();
            editorControls(f.m).txtVerse[1]->setPlainText(kEdited);
            f.m->editorPanel()->cmdUpdate_Click();
            QCOMPARE(f.storedVerse(QStringLiteral("Base text")), MainWindowFixture::crlf(kEdited));
        } else if (change == QLatin1String("colour")) {
            EditorPanel::chooseColour = [](int) { return std::optional<int>(0x00FF00); };
            f.m->editorPanel()->cmdFore_Click();
        } else if (change == QLatin1String("size")) {
            editorControls(f.m).txtFontSize->setText(QStringLiteral("72"));
        } else {
            const int i = editorControls(f.m).lstFonts->findText(QStringLiteral("DejaVu Serif"), Qt::MatchFixedString);
            QVERIFY(i >= 0);
            editorControls(f.m).lstFonts->setCurrentIndex(i);
            f.m->editorPanel()->lstFonts_Click();
        }
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(screen2Loaded() && screen2()->isVisible());
        QCOMPARE(MainWindowFixture::page(), MainWindowFixture::crlf(change == QLatin1String("text") ? kEdited : kText)
                                                .replace(QStringLiteral("\r\n"), QStringLiteral("/")));
        const QImage after = shown();
        QVERIFY(after == twin);
        escape();
    }
};

QTEST_MAIN(TstDisplayAgain)
#include "tst_displayagain.moc"
