// The editor's controls, built where the window places them: the verse
// panel, the Liturgy tab, the entry header's boxes and labels, the look's
// frame with its preview, the bound values that have no box shown, the
// commands under the tabs and their Edit menu items.
#include "editor/editorpanel.h"
#include "editor/previewtitle.h"
#include "platform/named.h"
#include "platform/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

QLabel *editorLabelAt(QWidget *parent, const QString &text, double left, double top, double width = 900,
                      double height = 255)
{
    return Twips::placed(new QLabel(text, parent), left, top, width, height);
}

QLineEdit *editorBoxAt(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    return named(Twips::placed(new QLineEdit(parent), left, top, width, height), name);
}

// A header label, named by its place among the window's labels.
QLabel *headerLabel(std::array<QLabel *, 24> &labels, int index, QWidget *parent, const QString &text,
                    double left, double top, double width, double height = 255)
{
    labels[std::size_t(index)] = editorLabelAt(parent, text, left, top, width, height);
    labels[std::size_t(index)]->setObjectName(QStringLiteral("lblLabels%1").arg(index));
    return labels[std::size_t(index)];
}

const char *const kVerseLetters[10] = {"C", "1", "2", "3", "4", "5", "6", "7", "E", "B"};

} // namespace

void EditorPanel::buildVersePanel(QWidget *page)
{
    ui.Picture2_6 = named(Twips::placed(new QFrame(page), 60, 60, 4500, 6300), "Picture2_6");
    for (int i = 0; i < 10; ++i) {
        headerLabel(ui.lblLabels, i, ui.Picture2_6, QString::fromLatin1(kVerseLetters[i]), 60, 60 + i * 1230, 300);
        ui.txtVerse[std::size_t(i)] = Twips::placed(new QPlainTextEdit(ui.Picture2_6), 360, 60 + i * 1230, 3800, 1170);
        ui.txtVerse[std::size_t(i)]->setObjectName(QStringLiteral("txtVerse%1").arg(i));
    }
    ui.VScroll1 = named(Twips::placed(new QScrollBar(Qt::Vertical, ui.Picture2_6), 4220, 0, 255, 6300), "VScroll1");
    ui.VScroll1->setRange(0, 76);
}

void EditorPanel::buildLiturgy(QWidget *page)
{
    ui.txtLiturgy = named(Twips::placed(new QPlainTextEdit(page), 240, 240, 4035, 5895), "txtLiturgy");
    ui.txtLiturgyCover = named(Twips::placed(new QPlainTextEdit(page), 240, 240, 4035, 5895), "txtLiturgyCover");
    ui.txtLiturgyCover->setReadOnly(true);
    ui.txtLiturgyCover->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    ui.txtLiturgyCover->hide();
}

void EditorPanel::buildHeader(QWidget *c)
{
    std::array<QLabel *, 24> &l = ui.lblLabels;
    headerLabel(l, 20, c, QStringLiteral("Title:"), 5100, 120, 420);
    ui.txtTitle = editorBoxAt(c, "txtTitle", 5520, 60, 5025, 255);
    headerLabel(l, 23, c, QStringLiteral("Key:"), 10860, 120, 375);
    ui.txtKey = editorBoxAt(c, "txtKey", 11235, 60, 525, 285);
    headerLabel(l, 12, c, QStringLiteral("Copyright:"), 4725, 480, 795);
    ui.txtCopyright = editorBoxAt(c, "txtCopyright", 5520, 420, 6240, 285);
    ui.txtBCV = editorBoxAt(c, "txtBCV", 5520, 420, 2205, 285);
    headerLabel(l, 10, c, QStringLiteral("Music:"), 5025, 900, 495);
    ui.txtMusic = editorBoxAt(c, "txtMusic", 5520, 825, 2480, 285);
    ui.txtBCV2 = editorBoxAt(c, "txtBCV2", 5520, 840, 2205, 285);
    ui.txtBCV2->setToolTip(QStringLiteral("Right Click on the verse required"));
    headerLabel(l, 15, c, QStringLiteral("Author:"), 8160, 900, 555);
    ui.txtAuthor = editorBoxAt(c, "txtAuthor", 8715, 840, 3045, 285);
    ui.txtScripture = named(Twips::placed(new QPlainTextEdit(c), 8460, 420, 3300, 1140), "txtScripture");
    ui.txtScripture->setReadOnly(true);
    // The window opens on the Songs tab, which has no passage boxes.
    ui.txtBCV->hide();
    ui.txtBCV2->hide();
    ui.txtScripture->hide();
    headerLabel(l, 14, c, QStringLiteral("Font:"), 5055, 1320, 465);
    ui.lstFonts = named(Twips::placed(new QComboBox(c), 5520, 1236, 2055, 315), "lstFonts");
    headerLabel(l, 11, c, QStringLiteral("Font Size"), 7620, 1200, 360, 400)->setWordWrap(true);
    ui.txtFontSize = editorBoxAt(c, "txtFontSize", 7980, 1260, 420, 285);
    headerLabel(l, 22, c, QStringLiteral("Display Seq:"), 8640, 1177, 660, 400)->setWordWrap(true);
    ui.txtSequence = editorBoxAt(c, "txtSequence", 9300, 1260, 2445, 285);
    headerLabel(l, 13, c, QStringLiteral("Notes:"), 4995, 1680, 525);
    ui.txtComments = editorBoxAt(c, "txtComments", 5520, 1680, 6240, 285);
}

void EditorPanel::buildLook(QWidget *c)
{
    auto *f = new QGroupBox(QStringLiteral("Display Settings"), c);
    ui.FrameDisplay = named(Twips::placed(f, 4920, 2040, 3135, 1455), "FrameDisplay");
    const auto button = [f](const char *name, const char *caption, double top) {
        return named(Twips::placed(new QPushButton(QString::fromLatin1(caption), f), 120, top, 735, 315), name);
    };
    ui.cmdFore = button("cmdFore", "Text", 240);
    ui.cmdBack = button("cmdBack", "Back", 600);
    ui.cmdPicture = button("cmdPicture", "Picture", 960);
    ui.chkOutline = named(Twips::placed(new QCheckBox(QStringLiteral("Outlines"), f), 960, 1140, 1200, 255),
                          "chkOutline");
    ui.Picture1 = named(Twips::placed(new QFrame(f), 960, 240, 2055, 855), "Picture1");
    ui.Picture1->setFrameShape(QFrame::Box);
    ui.Image1 = named(Twips::placed(new QLabel(ui.Picture1), 0, 0, 2055, 855), "Image1");
    ui.Image1->setScaledContents(true);
    ui.lblTest = named(Twips::placed(new QLabel(ui.Picture1), 0, 0, 2055, 855), "lblTest");
    ui.lblTest2 = named(Twips::placed(new PreviewTitle(ui.Picture1), 0, 0, 2055, 855), "lblTest2");
}

void EditorPanel::buildHiddenBoxes(QWidget *c)
{
    // Bound values that have no visible box of their own.
    ui.txtRef = named(new QLineEdit(c), "txtRef");
    ui.txtBibleEndRef = named(new QLineEdit(c), "txtBibleEndRef");
    ui.txtFont = named(new QLineEdit(c), "txtFont");
    ui.txtView = named(new QLineEdit(c), "txtView");
    ui.txtTitleX = named(new QLineEdit(c), "txtTitleX");
    ui.lblPictureFile = named(new QLabel(c), "lblPictureFile");
    ui.lblForeColor = named(new QLabel(c), "lblForeColor");
    ui.lblBackColor = named(new QLabel(c), "lblBackColor");
    for (QWidget *w : std::initializer_list<QWidget *>{ui.txtRef, ui.txtBibleEndRef, ui.txtFont, ui.txtView,
                                                       ui.txtTitleX, ui.lblPictureFile, ui.lblForeColor,
                                                       ui.lblBackColor})
        w->hide();
}

void EditorPanel::buildCommands(QWidget *c)
{
    const auto command = [c](const char *name, const char *caption, double left, double width) {
        return named(Twips::placed(new QPushButton(QString::fromLatin1(caption), c), left, 6975, width, 435), name);
    };
    ui.cmdAdd = command("cmdAdd", "Add", 1620, 735);
    ui.cmdEdit = command("cmdEdit", "Edit", 2400, 735);
    ui.cmdUpdate = command("cmdUpdate", "Update", 3180, 735);
    ui.cmdCancel = command("cmdCancel", "Cancel", 3960, 795);
    ui.cmdUpdate->setEnabled(false);
    ui.cmdCancel->setEnabled(false);
}

void EditorPanel::buildEditItems(QMenu *edit)
{
    ui.mnuAdd = named(edit->addAction(QStringLiteral("&Add")), "mnuAdd");
    ui.mnuEditSong = named(edit->addAction(QStringLiteral("&Edit Song")), "mnuEditSong");
    ui.mnuUpdate = named(edit->addAction(QStringLiteral("&Update")), "mnuUpdate");
    ui.mnuCancel = named(edit->addAction(QStringLiteral("&Cancel")), "mnuCancel");
    ui.mnuUpdate->setEnabled(false);
    ui.mnuCancel->setEnabled(false);
}
