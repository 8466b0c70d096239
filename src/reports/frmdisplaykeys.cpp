#include "reports/frmdisplaykeys.h"

#include "core/frmchorus.h"
#include "core/module1.h"
#include "platform/forminstance.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "reports/displaykeys.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>

FrmDisplayKeys::FrmDisplayKeys()
{
    setWindowTitle(QStringLiteral("Display Key Functions"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips::toPixelsXRounded(6045), Twips::toPixelsYRounded(8490));
    txtKeys = new QPlainTextEdit(this);
    Twips::place(txtKeys, 120, 120, 5775, 7935);
    txtKeys->setReadOnly(true);
    txtKeys->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pal = txtKeys->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    txtKeys->setPalette(pal);
    // Tab columns of eight average characters line the descriptions up.
    txtKeys->setTabStopDistance(QFontMetricsF(txtKeys->font()).averageCharWidth() * 8);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    Twips::place(cmdPrint, 120, 8160, 915, 315);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    Twips::place(cmdOK, 4980, 8160, 915, 315);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void FrmDisplayKeys::formLoad()
{
    QString text = DisplayKeys::helpText(gKeyNext);
    txtKeys->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (frmChorusLoaded())
        move(frmChorus()->pos());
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
    } catch (const std::exception &) {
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
