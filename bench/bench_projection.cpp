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
    if (argc > 2 && qstrcmp(argv[1], "--size") == 0) {
        const QByteArray size(argv[2]);
        const int width = size.split('x').value(0).toInt();
        const int height = size.split('x').value(1).toInt();
        QApplication app(argc, argv);
        SetProgramFolder(QStringLiteral(CANTIVA_PROGRAM_FOLDER));
        gDatabasePath = QStringLiteral(CANTIVA_BENCH_DB);
        return runSize(width, height);
    }

    // One child per projection size, each with its projector screen.
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    int rc = 0;
    for (const auto &[w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        const QString screens = dir.filePath(QStringLiteral("screens-%1.json").arg(w));
        QFile f(screens);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QStringLiteral("{\"screens\":[{\"name\":\"Operator\",\"x\":0,\"y\":0,\"width\":1024,\"height\":768,"
                               "\"logicalDpi\":96},{\"name\":\"Projector\",\"x\":1024,\"y\":0,\"width\":%1,"
                               "\"height\":%2,\"logicalDpi\":96}]}")
                    .arg(w)
                    .arg(h)
                    .toUtf8());
        f.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        if (!env.contains(QStringLiteral("CANTIVA_CLASS_REGISTRY")))
            env.insert(QStringLiteral("CANTIVA_CLASS_REGISTRY"), QStringLiteral(CANTIVA_CLASS_REGISTRY_FILE));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(w).arg(h)});
        child.waitForFinished(-1);
        rc |= child.exitCode();
    }
    return rc;
}
