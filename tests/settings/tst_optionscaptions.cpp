// The options dialog as the operator reads it: every control is drawn in
// the dialog's font, every caption of a label, check box, radio button,
// button and frame fits its control on every tab, no caption lies over
// another control, and nothing sticks out of its frame, tab or the dialog.
#include "common/captions.h"
#include "common/fixtures.h"
#include "core/dbglobals.h"
#include "platform/dbworkspace.h"
#include "platform/fontfaces.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "settings/frmdefaults.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TstOptionsCaptions : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<fixtures::TempSettings> m_settings;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(OutlineHost::startupProblem().isEmpty());
        QVERIFY(m_folder.isValid());
        m_settings = std::make_unique<fixtures::TempSettings>();
        SetProgramFolder(m_folder.path());
        QFile bible(m_folder.filePath(QStringLiteral("KJV.bdb")));
        QVERIFY(bible.open(QIODevice::WriteOnly));
        const QString db = m_folder.filePath(QStringLiteral("test.sdb"));
        QVERIFY(fixtures::createEntryDatabase(db));
        QVERIFY(fixtures::insertRow(db, QStringLiteral("Chorus"), {{"Title", "#Welcome"}}) > 0);
        gDb = jet::Workspace::defaultWorkspace().openDatabase(db, true, false);
        QVERIFY(gDb);
    }

    void cleanupTestCase()
    {
        unloadFrmDefaults();
        if (gDb)
            gDb->close();
        gDb.reset();
        m_settings.reset();
    }

    // Projector control on, so that its frames are laid out as shown.
    void everyCaptionFits_data()
    {
        QTest::addColumn<bool>("projectorControl");
        QTest::newRow("projector control off") << false;
        QTest::newRow("projector control on") << true;
    }
    void everyCaptionFits()
    {
        QFETCH(bool, projectorControl);
        FrmDefaults *d = frmDefaults();
        d->chkProjControl[0]->setChecked(projectorControl);
        d->chkPort2->setChecked(projectorControl);
        d->chkFlow->setChecked(projectorControl);
        d->optDual->setChecked(true);
        d->optDual_Click();
        d->FrameAsc->setVisible(projectorControl);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));

        // Every control in the dialog's font (frames' contents included).
        auto previews = [d](const QWidget *w) {
            for (const QWidget *p = w; p; p = p->parentWidget())
                if (p == d->OutLine1->widget() || p == d->OutLine2->widget())
                    return true;
            return false;
        };
        const QString face = QFontInfo(FontFaces::designFont()).family();
        QStringList otherFace;
        for (const QWidget *w : d->findChildren<QWidget *>()) {
            if (w->window() != d || w == d->lblGeneralFont || w == d->lstPlan || d->lstPlan->isAncestorOf(w) || previews(w))
                continue; // the general font's sample and the outline previews draw in their own
            if (QFontInfo(w->font()).family() != face || std::abs(w->font().pointSizeF() - 8.25) > 0.01)
                otherFace << QStringLiteral("%1 %2 (%3 %4)")
                                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                      QFontInfo(w->font()).family())
                                 .arg(w->font().pointSizeF());
        }
        QVERIFY2(otherFace.isEmpty(), qPrintable(otherFace.join(QStringLiteral("; "))));

        const QStringList cut = captions::cutCaptions(d, true);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        const QStringList over = captions::overlappingCaptions(d, true);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
        // The outline previews count by their "H": their boxes are taller than
        // the letter, which has no descender.
        const QStringList clipped =
            captions::clippedControls(d, true, {d->OutLine1->widget(), d->OutLine2->widget()});
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        unloadFrmDefaults();
    }
};

QTEST_MAIN(TstOptionsCaptions)
#include "tst_optionscaptions.moc"
