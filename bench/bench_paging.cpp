// One page step on the projection: the next key on an entry of four
// verses and a chorus (1C2C3C4C), each part two pages, walked from the
// first page to the end and again. The main window runs on the
// 20,000-entry database. Each projection size runs in a child process
// whose offscreen projector screen has that size; the median is printed.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "projection/projectioncolour.h"
#include "projection/screen2.h"

#include "benchutil.h"
#include "projectorsizes.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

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
    gSequenceVisible = true;
    gKeyNext = 40;
    gKeyPrev = 38;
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
    m->chkOutline->setChecked(true);
    QFont f = m->lblTest->font();
    f.setFamily(QStringLiteral("Arial"));
    m->lblTest->setFont(f);
    ProjectionColour::setForeColour(m->lblTest, 0x00FFFF);
    ProjectionColour::setBackColour(m->lblTest, 0x400000);

    DisplayOnProjection(m);
    QApplication::processEvents();
    Screen2 *w = screen2();

    std::vector<double> steps;
    std::vector<double> painted;
    while (steps.size() < 201) {
        if (w->lblScreen[0]->caption().isEmpty()) {
            // The walk has passed its end: the entry again from its start.
            DisplayOnProjection(m);
            QApplication::processEvents();
        }
        int key = gKeyNext;
        int shift = 0;
        QElapsedTimer timer;
        timer.start();
        w->Form_KeyDown(key, shift);
        steps.push_back(timer.nsecsElapsed() / 1e6);
        w->repaint();
        painted.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    std::sort(painted.begin(), painted.end());
    std::printf("%4d x %-4d  one page step: median %6.2f ms (90%% %6.2f ms); with the page painted: median %6.2f ms\n",
                width, height, steps[steps.size() / 2], steps[steps.size() * 9 / 10], painted[painted.size() / 2]);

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
