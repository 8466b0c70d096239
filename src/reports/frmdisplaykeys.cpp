#include "reports/frmdisplaykeys.h"

#include "core/module1.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "reports/displaykeys.h"
#include "reports/reporterror.h"
#include "reports/reportwindows.h"
#include "settings/displaysettings.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QPushButton>

#include <cmath>

FrmDisplayKeys::FrmDisplayKeys()
{
    setWindowTitle(QStringLiteral("Display Key Functions"));
    // The places and sizes are made for the design font.
    setFont(FontFaces::designFont());
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFixedSize(Twips::toPixelsXRounded(6045), Twips::toPixelsYRounded(8490));
    txtKeys = new QTextEdit(this);
    Twips::place(txtKeys, 120, 120, 5775, 7935);
    txtKeys->setReadOnly(true);
    txtKeys->setLineWrapMode(QTextEdit::NoWrap);
    txtKeys->setAcceptRichText(false);
    QPalette pal = txtKeys->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    txtKeys->setPalette(pal);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    Twips::place(cmdPrint, 120, 8160, 915, 315);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    Twips::place(cmdOK, 4980, 8160, 915, 315);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void FrmDisplayKeys::formLoad()
{
    QString text = DisplayKeys::helpText(displaySettings().keyNext);
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    txtKeys->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lineUpDescriptions();
    fitLinesInBox();
    if (const auto at = mainWindowPos())
        move(*at);
}

void FrmDisplayKeys::lineUpDescriptions()
{
    // Every line gets tab stops of its own so that its last tab reaches
    // the description column, the column right of the widest key that is
    // followed by more than one tab; a longer key pushes only its own
    // description further right.
    const QFontMetricsF fm(txtKeys->font());
    const double gap = fm.averageCharWidth() * 2;
    double column = 0;
    QTextDocument *doc = txtKeys->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString line = b.text();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0 && line.count(QLatin1Char('\t')) > 1)
            column = std::max(column, fm.horizontalAdvance(line.left(tab)) + gap);
    }
    QTextCursor c(doc);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString line = b.text();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const int tabs = int(line.count(QLatin1Char('\t')));
        const double key = fm.horizontalAdvance(line.left(tab));
        const double target = std::max(column, key + gap);
        QList<QTextOption::Tab> stops;
        for (int i = 1; i < tabs; ++i)
            stops << QTextOption::Tab(key + (target - key) * i / tabs, QTextOption::LeftTab);
        stops << QTextOption::Tab(target, QTextOption::LeftTab);
        QTextBlockFormat f = b.blockFormat();
        f.setTabPositions(stops);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
}

void FrmDisplayKeys::fitLinesInBox()
{
    // Every line stands in the box without scrolling: the printed window
    // shows the box as it is, the Bible commands at its end included. A
    // font that spaces its lines wider than the design font has its lines
    // brought closer.
    QTextDocument *doc = txtKeys->document();
    const double room = txtKeys->height() - 2 * txtKeys->frameWidth();
    if (doc->size().height() <= room)
        return;
    const double each = std::floor((room - 2 * doc->documentMargin()) / doc->blockCount());
    QTextCursor c(doc);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        f.setLineHeight(each, QTextBlockFormat::FixedHeight);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
}

void FrmDisplayKeys::cmdOK_Click()
{
    unloadFrmDisplayKeys();
}

void FrmDisplayKeys::cmdPrint_Click()
{
    setFixedHeight(Twips::toPixelsYRounded(8640));
    repaint();
    QApplication::processEvents();
    try {
        Printer::instance().printWindow(this);
    } catch (const std::exception &e) {
        // The operator learns why nothing came out of the printer.
        MsgBox(reportErrorText(e), MsgButtons::OK, MsgIcon::Exclamation);
    }
    unloadFrmDisplayKeys();
}

FrmDisplayKeys *frmDisplayKeys()
{
    return FormInstance<FrmDisplayKeys>::get();
}

bool frmDisplayKeysLoaded()
{
    return FormInstance<FrmDisplayKeys>::loaded();
}

void unloadFrmDisplayKeys()
{
    FormInstance<FrmDisplayKeys>::unload();
}
