// The main window's design font and the general font: "MS Sans Serif" is
// not installed here; it is drawn with an installed face of close metrics,
// so every caption of the main window fits the control that holds it, and
// start-up puts the general font on the text boxes, the list and the grid.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/captions.h"
#include "common/fixtures.h"
#include "common/mainwindowfixture.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/fontfaces.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "settings/settingsstate.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TstGeneralFont : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

private slots:
    void initTestCase()
    {
        QVERIFY(OutlineHost::startupProblem().isEmpty());
        QVERIFY(fx.ready());
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Amazing Grace"), QString(),
                              {{"Font", "Arial"}, {"Verse1", "Amazing grace"}})
                > 0);
        QVERIFY(fx.bringUp());
    }

    void cleanupTestCase() { fx.tearDown(); }

    void standInFace()
    {
        QCOMPARE(FontFaces::installedFace(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
        QCOMPARE(FontFaces::installedFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(FontFaces::designFont()).family(), QStringLiteral("Liberation Sans"));
    }

    // Start-up sets the general font on the entry boxes, the search box,
    // the list and the grid, bold off, sizes kept.
    void startUpSetsTheGeneralFont()
    {
        QCOMPARE(settingsState().generalFont, QStringLiteral("MS Sans Serif"));
        for (QWidget *box : std::initializer_list<QWidget *>{editorControls(fx.m).txtTitle, controls::control<QLineEdit>(fx.m, "txtSearch"), fx.m->entryListPanel()->grid(), editorControls(fx.m).txtCopyright}) {
            QCOMPARE(QFontInfo(box->font()).family(), QStringLiteral("Liberation Sans"));
            QVERIFY(!box->font().bold());
        }
    }

    // No caption of a label or button of the main window is wider than
    // the control that holds it.
    void everyCaptionFits()
    {
        const QStringList cut = captions::cutCaptions(fx.m);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstGeneralFont)
#include "tst_generalfont.moc"
