// The copyright footer and the credit line at the end of an entry: four
// seconds after the last page of the last part the credit line goes and
// the copyright footer shows, once per entry, for fifteen seconds.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "projection/footertext.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/displaysettings.h"
#include "settings/projectionsize.h"

#include <QLabel>
#include <QTimer>

void Screen2::Copyrightinfo()
{
    lblCopyright->hide();
    if (FooterText::hasNoFooter(projectionState().copyrightText)) {
        lblCopyright->setText(QString());
        lblCantiva->hide();
        return;
    }
    projectionState().copyrightText = FooterText::cleanCopyright(projectionState().copyrightText);
    QString author;
    step([&] {
        if (const ProjectionHost *m = projectionHost())
            author = m->entry().author;
    });
    QString caption = FooterText::copyrightCaption(author, projectionState().copyrightText);
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblCopyright->setText(caption);

    const int textColour = screenTextColour();
    ProjectionColour::setForeColour(lblCopyright, textColour);
    ProjectionColour::setForeColour(lblCantiva, textColour);

    // The label wraps at its width and grows downwards; its last line ends
    // 100 twips above the window's bottom edge.
    const int width = Twips::toPixelsXRounded(screenGeometry().screenW - ProjectionSize::scaled(400));
    int height = lblCopyright->heightForWidth(width);
    if (height < 0)
        height = lblCopyright->sizeHint().height();
    lblCopyright->resize(width, height);
    const double top = Twips::fromPixelsY(this->height()) - Twips::fromPixelsY(height) - ProjectionSize::scaled(100);
    lblCopyright->move(lblCopyright->x(), Twips::toPixelsYRounded(top));
}

void Screen2::Timer2_Timer()
{
    lblCantiva->hide();
    Timer2->stop();
    m_footerStepDue = false;
    // A Bible passage keeps its flag clear: the next visit to its last
    // page starts the timer again.
    if (projectionState().bibleOnScreen)
        return;
    if (displaySettings().copyrightVisible && !bDontShowCopyright) {
        step([this] { Copyrightinfo(); });
        lblCopyright->show();
        lblMusic->hide();
        Timer5->start();
    } else {
        lblCopyright->hide();
    }
    bDontShowCopyright = true;
}

void Screen2::Timer5_Timer()
{
    lblCopyright->hide();
    Timer5->stop();
}
