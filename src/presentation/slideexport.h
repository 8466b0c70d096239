#pragma once
// Exports a presentation's slides as pictures, once per file version:
// LibreOffice (headless, in a profile of its own made for the one
// conversion) turns the file into a PDF with its hidden slides kept and
// into a flat presentation document, pdftoppm turns the PDF into JPEG
// pictures, renamed slide1.jpg, slide2.jpg, ... The flat document gives
// each slide's hidden flag and its timing, written beside the pictures in
// slides.ini. Each tool runs under a time-out; pending events run while
// it works.
#include "presentation/slidedeck.h"

#include <QString>

#include <functional>

class SlideExport
{
public:
    // soffice and pdftoppm are both on the PATH.
    static bool toolsPresent();

    // How long one tool may run before it is stopped.
    int timeoutMs = 180000;
    // Width of the pictures in pixels.
    int pictureWidth = 1920;
    // Told what is going on ("Converting", "Making pictures").
    std::function<void(const QString &)> progress;

    // Exports `file` into `folder` (created when missing; its *.jpg files
    // and slides.ini are replaced). False, with error() set, on failure;
    // the folder then holds no pictures.
    bool run(const QString &file, const QString &folder);
    QString error() const { return m_error; }
    // The deck found by the last run that succeeded.
    const SlideDeck &deck() const { return m_deck; }

private:
    bool runTool(const QString &program, const QStringList &args, const QString &what);
    QString m_error;
    SlideDeck m_deck;
};
