// What the rest of the window reads of the entry the editor shows and the
// few things it changes there: the entry and its passage as the boxes have
// them for the projection and the Bible tab, the marks and values the
// projection sets, the passage's steps the Bible tab takes, and the
// preview's delay.
#include "editor/editorpanel.h"

#include "bible/biblestate.h"
#include "editor/previewgeometry.h"
#include "library/searchquery.h"
#include "live/pausekey.h"
#include "platform/datacontrol.h"
#include "platform/boxtext.h"
#include "platform/defaultbutton.h"
#include "platform/numbertext.h"
#include "platform/fontfaces.h"
#include "platform/resumenext.h"
#include "projection/pagefitter.h"
#include "projection/pagelines.h"
#include "projection/projectioncolour.h"
#include "projection/screen2paging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <type_traits>

namespace {

const QColor kShownPartGreen(0, 255, 0); // &H00FF00

void paintPartBox(QPlainTextEdit *box, const QColor &c)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
}

} // namespace

ProjectionHost::Entry EditorPanel::shownEntry() const
{
    ProjectionHost::Entry e;
    e.title = ui.txtTitle->text();
    e.sequence = ui.txtSequence->text();
    e.musicKey = ui.txtKey->text();
    e.music = ui.txtMusic->text();
    e.copyright = ui.txtCopyright->text();
    e.author = ui.txtAuthor->text();
    e.view = ui.txtView->text();
    e.fontSize = TextSize::fromBox(ui.txtFontSize->text());
    e.fontName = ui.txtFont->text();
    e.pictureFile = ui.lblPictureFile->text();
    e.outline = ui.chkOutline->checkState() == Qt::Checked;
    e.lookFontFamily = ui.lblTest->font().family();
    e.textColour = ProjectionColour::foreColour(ui.lblTest);
    e.backColour = ProjectionColour::backColour(ui.lblTest);
    return e;
}

QString EditorPanel::partBoxText(int slot) const
{
    if (slot < 0 || slot >= int(ui.txtVerse.size()))
        return {};
    return PageLines::boxPart(ui.txtVerse[std::size_t(slot)]);
}

QString EditorPanel::passageBoxText() const { return PageLines::boxPart(ui.txtScripture); }

EditorPanel::PassageBoxes EditorPanel::passageBoxes() const
{
    return {ui.txtRef->text(), ui.txtBCV->text(), ui.txtBCV2->text()};
}

void EditorPanel::setSizeBox(int points) { ui.txtFontSize->setText(QString::number(points)); }

void EditorPanel::setTextColour(int colour)
{
    ProjectionColour::setForeColour(ui.lblTest, colour);
    ProjectionColour::setForeColour(ui.lblTest2, colour);
    ui.lblForeColor->setText(QString::number(colour));
}

void EditorPanel::setOutlineBox(bool on) { ui.chkOutline->setChecked(on); }

void EditorPanel::markPartBoxes(int slot, int scroll)
{
    for (QPlainTextEdit *box : ui.txtVerse)
        paintPartBox(box, Paging::kVerseYellow);
    if (slot >= 0 && slot < int(ui.txtVerse.size()))
        paintPartBox(ui.txtVerse[std::size_t(slot)], kShownPartGreen);
    if (scroll >= 0 && ui.VScroll1->value() != scroll)
        ui.VScroll1->setValue(scroll);
}

void EditorPanel::setPassageRefs(int start, int end)
{
    ui.txtRef->setText(QString::number(start));
    ui.txtBibleEndRef->setText(QString::number(end));
}

void EditorPanel::setPassageStart(int ref) { ui.txtRef->setText(QString::number(ref)); }

void EditorPanel::setPassageEnd(int ref) { ui.txtBibleEndRef->setText(QString::number(ref)); }

void EditorPanel::setPassageStartText(const QString &text) { ui.txtBCV->setText(text); }

void EditorPanel::setPassageEndText(const QString &text) { ui.txtBCV2->setText(text); }

void EditorPanel::setPassageTitle(const QString &title) { ui.txtTitle->setText(title); }

void EditorPanel::setPassageText(const QString &text) { ui.txtScripture->setPlainText(text); }

int EditorPanel::passageStart() const { return int(NumberText::leadingNumber(ui.txtRef->text())); }

int EditorPanel::passageEnd() const { return int(NumberText::leadingNumber(ui.txtBibleEndRef->text())); }

QString EditorPanel::passageStartText() const { return ui.txtBCV->text(); }

QString EditorPanel::passageEndText() const { return ui.txtBCV2->text(); }

void EditorPanel::clearPassageSelection()
{
    QTextCursor c = ui.txtScripture->textCursor();
    c.clearSelection();
    ui.txtScripture->setTextCursor(c);
}

void EditorPanel::selectInPassage(int from, int length)
{
    ui.txtScripture->setFocus();
    QTextCursor c = ui.txtScripture->textCursor();
    c.setPosition(from);
    c.setPosition(from + length, QTextCursor::KeepAnchor);
    ui.txtScripture->setTextCursor(c);
}

void EditorPanel::settlePassageRefs()
{
    step([&] {
        if (ui.txtRef->text() != QLatin1String("0") && bibleState().lastRef != 0)
            ui.txtRef->setText(QString::number(bibleState().lastRef));
    });
    step([&] {
        if (NumberText::leadingNumber(ui.txtRef->text()) > NumberText::leadingNumber(ui.txtBibleEndRef->text()))
            ui.txtBibleEndRef->setText(ui.txtRef->text());
    });
}

void EditorPanel::offerUpdate(bool on)
{
    ui.cmdUpdate->setEnabled(on);
    if (on)
        DefaultButton::set(ui.cmdUpdate);
}

bool EditorPanel::updateOffered() const { return ui.cmdUpdate->isEnabled(); }

void EditorPanel::restartPreviewDelay() { ui.Timer3->start(); }

void EditorPanel::stopPreviewDelay() { ui.Timer3->stop(); }

bool EditorPanel::holdPreview()
{
    const bool waiting = ui.Timer3->isActive();
    ui.Timer3->stop();
    return waiting;
}

void EditorPanel::letGoPreview(bool waited)
{
    if (waited)
        ui.Timer3->start();
}

void EditorPanel::hidePreview()
{
    ui.Image1->hide();
    ui.lblTest2->hide();
}

void EditorPanel::setPictureEnabled(bool on)
{
    if (ui.cmdPicture)
        ui.cmdPicture->setEnabled(on);
}

void EditorPanel::setFontList(const QStringList &families)
{
    ui.lstFonts->clear();
    ui.lstFonts->addItems(families);
}

void EditorPanel::setGeneralFontFace(const QString &face)
{
    auto apply = [&face](QWidget *w) { step([&] { FontFaces::giveGeneralFace(w, face); }); };
    for (QPlainTextEdit *box : ui.txtVerse)
        apply(box);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.txtComments, ui.txtCopyright, ui.txtLiturgy, ui.txtMusic,
                                                      ui.txtTitle, ui.txtTitleX})
        apply(w);
}

void EditorPanel::raisePassageText() { ui.txtScripture->raise(); }

void EditorPanel::bindEntryColumns(DataControl *data)
{
    static const char *const verseColumns[10] = {"Chorus", "Verse1", "Verse2", "Verse3", "Verse4",
                                                 "Verse5", "Verse6", "Verse7", "Verse8", "Bridge"};
    for (int i = 0; i < 10; ++i)
        data->bind(ui.txtVerse[std::size_t(i)], QString::fromLatin1(verseColumns[i]));
    const std::pair<QWidget *, const char *> bound[] = {
        {ui.txtTitle, "Title"},        {ui.txtTitleX, "TitleX"},       {ui.txtKey, "Key"},
        {ui.txtCopyright, "Copyright"}, {ui.txtMusic, "Music"},         {ui.txtAuthor, "Author"},
        {ui.txtFontSize, "FontSize"},  {ui.txtSequence, "Sequence"},   {ui.txtComments, "Comments"},
        {ui.txtFont, "Font"},          {ui.txtView, "View"},           {ui.txtRef, "BibleRef"},
        {ui.txtBibleEndRef, "BibleEndRef"}, {ui.lblPictureFile, "picturefile"},
        {ui.lblForeColor, "ForeColor"}, {ui.lblBackColor, "BackColor"}, {ui.chkOutline, "Outline"},
        {ui.txtLiturgy, "Verse1"},
    };
    for (const auto &[control, column] : bound)
        data->bind(control, QString::fromLatin1(column));
}

void EditorPanel::watchPauseKey(PauseKeyFilter *filter)
{
    filter->watch({ui.txtSequence, ui.txtTitle});
    for (QWidget *box : ui.txtVerse)
        filter->watch({box});
}

void EditorPanel::markFound(const QString &t, bool &highlighted)
{
    // Selects t where it first stands in the box; true when found.
    auto mark = [&](auto *box, const QString &text) {
        const int p = SearchQuery::findIn(text, t);
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(box)>, QLineEdit>) {
            box->deselect();
            if (p >= 0)
                box->setSelection(p, int(t.size()));
        } else {
            // A find past what a long text's box has laid out yet.
            if (p >= 0 && p + int(t.size()) > box->document()->characterCount() - 1)
                BoxText::complete(box);
            QTextCursor c = box->textCursor();
            c.clearSelection();
            if (p >= 0) {
                c.setPosition(p);
                c.setPosition(p + int(t.size()), QTextCursor::KeepAnchor);
            }
            box->setTextCursor(c);
        }
        return p >= 0;
    };

    // Bridge, ending, verses 7 to 1, chorus: a find in a box low in the
    // panel scrolls the panel to its bottom.
    bool panelMoved = false;
    for (int i = 9; i >= 0; --i) {
        QPlainTextEdit *box = ui.txtVerse[std::size_t(i)];
        const QString text = BoxText::text(box);
        if (SearchQuery::findIn(text, t) >= 0 && highlighted
            && PreviewGeometry::boxTop(PreviewGeometry::rowOf(i), ui.VScroll1->value()) > 4860) {
            ui.VScroll1->setValue(76);
            panelMoved = true;
        }
        if (mark(box, text))
            highlighted = true;
    }
    if (mark(ui.txtTitle, ui.txtTitle->text()))
        highlighted = true;
    if (mark(ui.txtLiturgy, BoxText::text(ui.txtLiturgy)))
        highlighted = true;
    if (!panelMoved && ui.txtVerse[0]->toPlainText().isEmpty() && ui.txtVerse[8]->toPlainText().isEmpty()
        && ui.txtVerse[9]->toPlainText().isEmpty())
        ui.VScroll1->setValue(57);
}
