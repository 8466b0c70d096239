#include "reports/rtflistfile.h"

#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/rtf.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

namespace RtfListFile {

QByteArray write(const QVector<int> &tabStopsTwips, const QString &heading, const QStringList &lines)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(6);
    QTextDocument doc;
    doc.setDefaultFont(arial);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    QList<QTextOption::Tab> tabs;
    for (int t : tabStopsTwips)
        tabs << QTextOption::Tab(Rtf::twipsToPixels(t), QTextOption::LeftTab);
    block.setTabPositions(tabs);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(6);
    plain.setFontWeight(QFont::Normal);
    QTextCharFormat underlined = plain;
    underlined.setFontUnderline(true);

    QTextCursor c(&doc);
    c.setBlockFormat(block);
    c.setBlockCharFormat(plain);
    auto insertLine = [&](const QString &line, const QTextCharFormat &f) {
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString &part : parts) {
            c.insertText(part, f);
            c.insertBlock(block, plain);
        }
    };
    insertLine(heading, underlined);
    for (const QString &l : lines)
        insertLine(l, plain);
    return Rtf::write(doc);
}

QString chooseFile(QWidget *parent)
{
    const QString section = QStringLiteral("Path"), key = QStringLiteral("List Path");
    QString name;
    for (;;) {
        const QString folder = SettingsStore::readText(section, key, ProgramFolder());
        if (chooseName) {
            name = chooseName(folder);
        } else {
            name = QFileDialog::getSaveFileName(parent, QString(), folder, QStringLiteral("Text (*.rtf)"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
            if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += QStringLiteral(".txt");
        }
        if (name.isEmpty())
            return QString();
        SaveSetting(section, key, QFileInfo(name).absolutePath());
        if (name.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
            break;
    }
    if (QFileInfo::exists(name)
        && MsgBox(QStringLiteral("This file already exists, do you want to OVERWRITE it?"), MsgButtons::YesNo,
                  MsgIcon::Question, 2)
               == MsgResult::No)
        return QString();
    return name;
}

void save(const QString &fileName, const QByteArray &rtf)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size() || !f.commit())
        throw std::runtime_error(f.errorString().toStdString());
}

} // namespace RtfListFile
