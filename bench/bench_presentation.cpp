// Presentation timings: the export of a four-slide deck (LibreOffice to PDF
// and to the flat document, pdftoppm to the pictures), and Display to the
// first slide shown: opening the presentation from its pictures, starting
// its show and painting the first slide full screen at 1920 x 1080.
// Medians are printed.
#include "benchutil.h"

#include "../tests/presentation/deckfixture.h"
#include "presentation/presentationengine.h"
#include "presentation/slideexport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!deckfixture::toolsPresent()) {
        std::printf("soffice or pdftoppm is missing: nothing to measure\n");
        return 1;
    }
    const QString deck = deckfixture::pptx();
    if (deck.isEmpty()) {
        std::printf("LibreOffice could not make the deck\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.pptx"));
    const double exportMs = medianMs(3, [&] {
        SlideExport exporter;
        if (!exporter.run(deck, folder))
            std::printf("export failed: %s\n", qPrintable(exporter.error()));
    });
    PresentationApp engine;
    if (!engine.open(deck, folder)) {
        std::printf("no slide pictures: nothing to show\n");
        return 1;
    }
    engine.quit();
    // grab() runs the window's paint (the picture read from disk and drawn
    // scaled over the whole window); repaint() paints nothing on the
    // offscreen platform.
    bool painted = true;
    const double shown = medianMs(21, [&] {
        auto p = engine.open(deck, folder);
        SlideShowWindow *w = p->run();
        w->setGeometry(0, 0, 1920, 1080);
        const QImage frame = w->grab().toImage();
        // The first slide is white behind its text: a black middle means no
        // slide was drawn.
        if (frame.pixelColor(frame.width() / 2, frame.height() / 8) != QColor(Qt::white))
            painted = false;
        p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (!painted)
        std::printf("the first slide was not painted\n");
    std::printf("four-slide deck export: %8.1f ms   Display to first slide shown (1920 x 1080): %6.2f ms\n", exportMs,
                shown);
    return 0;
}
