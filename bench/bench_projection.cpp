// Projection timings: Display to the first page painted (the window already
// there, and created again as after Esc) and one page fit, for an 800 x 600
// and a 1920 x 1080 projection. The main window runs on the 20,000-entry
// database. Each size runs in a child process whose offscreen projector
// screen has that size; medians are printed.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/programfolder.h"
#include "projection/projectioncolour.h"
#include "projection/screen2.h"

#include "benchutil.h"
#include "projectorsizes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char *const kVerse =
    "When peace like a river attendeth my way,\n"
    "When sorrows like sea billows roll;\n"
    "Whatever my lot, thou hast taught me to say,\n"
    "It is well, it is well with my soul.\n"
    "\n"
    "Though Satan should buffet, though trials should come,\n"
    "Let this blest assurance control,\n"
    "That Christ has regarded my helpless estate,\n"
    "And hath shed his own blood for my soul.";

int runSize(int width, int height)
{
    // The main window's load sets the geometry from the settings: the
    // projection's size is set after it.
    FrmChorus *m = frmChorus();
    unloadFrmSplash();

    gDualScreen = true;
    gDisplayRes800 = width == 800;
    gPrimaryWidth = 1024 * 15;
    gPrimaryHeight = 768 * 15;
    gScreenW = gDisplayW = width * 15;
    gScreenH = gDisplayH = height * 15;
    gFontScale = width == 800 ? 1.0f : 0.74f;
    gFooterFontSize = gDisplayH > 9999 ? 12 : 10;
    gOutlineDepth = 30;
    gOutlineColour1 = 0xFF0000;
    gOutlineColour2 = 0xFFFFFF;
    gMusicVisible = true;
    // View 1 as a new database has it: 5% in, 90% x 83%.
    gViewLeft = {0, gScreenW * 5 / 100};
    gViewTop = {0, gScreenH * 5 / 100};
    gViewWidth = {0, gScreenW * 90 / 100};
    gViewHeight = {0, gScreenH * 83 / 100};
    gViewJustify = {0, 2};
    gViewFontColour = {0, 0xFFFFFF};
    m->SSTab1->setCurrentIndex(0);
    for (int i = 0; i < 10; ++i)
        m->txtVerse[i]->setPlainText(QString::fromUtf8(kVerse));
    m->txtSequence->setText(QStringLiteral("1C2C3C4C"));
    m->txtFontSize->setText(QStringLiteral("40"));
    m->txtView->setText(QStringLiteral("1"));
    m->txtRef->setText(QStringLiteral("0"));
    m->txtKey->setText(QStringLiteral("C"));
    m->txtMusic->setText(QStringLiteral("Philip P. Bliss"));
    m->chkOutline->setChecked(true);
    QFont f = m->lblTest->font();
    f.setFamily(QStringLiteral("Arial"));
    m->lblTest->setFont(f);
    ProjectionColour::setForeColour(m->lblTest, 0x00FFFF);
    ProjectionColour::setBackColour(m->lblTest, 0x400000);

    // Display, then the events that follow it: the window's exposure and
    // its painting.
    auto display = [m] {
        DisplayOnProjection(m);
        QApplication::processEvents();
    };
    display();
    const double load = medianMs(21, [m] { DisplayOnProjection(m); });
    const double paint = medianMs(21, [] { screen2()->repaint(); });

    const double shown = medianMs(21, display);
    const double created = medianMs(11, [&] {
        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        display();
    });
    Screen2 *w = screen2();
    const double fit = medianMs(51, [w] {
        gLineNo = gPageFirstLine = 1;
        w->DoDisplay(gVerseSlot);
    });
    std::printf("%4d x %-4d  Display to first page painted: %7.2f ms (loading %.2f, painting %.2f)"
                "   after Esc (window created): %7.2f ms   one page fit: %6.2f ms   (size %d)\n",
                width, height, shown, load, paint, created, fit, int(gScreenFontSize));

    unloadScreen2();
    unloadFrmChorus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runPerProjectorSize(
        argc, argv, CANTIVA_CLASS_REGISTRY_FILE,
        [] {
            SetProgramFolder(QStringLiteral(CANTIVA_PROGRAM_FOLDER));
            gDatabasePath = QStringLiteral(CANTIVA_BENCH_DB);
        },
        runSize);
}
