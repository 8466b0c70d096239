// The entry editor: the browse and edit states, Edit, Add, Update and
// Cancel. What the entry boxes do as they are typed in, entered and left is
// in editorpanel_boxevents.cpp; the rules themselves are in EntryFields.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "bible/biblepanel.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/editorstate.h"
#include "editor/entrydelete.h"
#include "editor/entryfields.h"
#include "editor/previewgeometry.h"
#include "library/entrylist.h"
#include "pictures/viewregions.h"
#include "platform/boxtext.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/ownenabled.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/widgetcolour.h"
#include "presentation/presentationpanel.h"
#include "presentation/presentationstate.h"
#include "projection/projectioncolour.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// Runs one step; a failure skips that step alone.
const QColor kLockedColour(0xFF, 0xFF, 0xC0);   // &HC0FFFF
const QColor kWhite(0xFF, 0xFF, 0xFF);

QColor systemWindowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

void setBoxColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void setLocked(QWidget *w, bool locked)
{
    if (!w)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(locked);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setReadOnly(locked);
    setBoxColour(w, locked ? kLockedColour : systemWindowColour());
}

void setEnabledIf(QWidget *w, bool on)
{
    if (w)
        w->setEnabled(on);
}

// The typed number's whole part, its fraction dropped.
int wholePart(const QString &text)
{
    return int(NumberText::leadingNumber(text));
}

int currentRef(DataControl *dc)
{
    const jet::Recordset &rs = dc->recordset();
    if (!rs.hasCurrent())
        return 0;
    return rs.value(QStringLiteral("Ref")).toInt();
}

void selectStart(QLineEdit *e, int count)
{
    e->setSelection(0, std::min(count, int(e->text().size())));
}

} // namespace

EditorPanel::EditorPanel(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("editorPanel"));
    ui.Timer3 = new QTimer(this);
    ui.Timer3->setObjectName(QStringLiteral("Timer3"));
    ui.Timer3->setInterval(300);
    ui.Timer3->setSingleShot(true);
}

EditorPanel::~EditorPanel() = default;

void EditorPanel::setUp(const Controls &controls, Host host)
{
    m_c = controls;
    m_host = std::move(host);
    ui.cmdAdd->setText(QStringLiteral("&Add"));
    ui.cmdEdit->setText(QStringLiteral("Edi&t"));
    ui.cmdUpdate->setText(QStringLiteral("&Update"));
    ui.cmdCancel->setText(QStringLiteral("&Cancel"));
    ui.cmdCancel->setToolTip(QStringLiteral("Cancel any changes."));
    ui.mnuAdd->setText(QStringLiteral("Add New Song"));
    ui.mnuEditSong->setText(QStringLiteral("Edit Song"));
    ui.mnuUpdate->setText(QStringLiteral("Update"));
    ui.mnuCancel->setText(QStringLiteral("Cancel"));
    if (!ui.mnuCopySong)
        ui.mnuCopySong = m_c.mnuEdit->addAction(QStringLiteral("Copy Song to Clipboard"));

    // Typing limits of the boxes, as their columns hold.
    const auto slideBoxes = m_c.presentationPanel->rangeBoxes();
    const std::pair<QLineEdit *, int> limits[] = {
        {ui.txtTitle, 80},    {ui.txtTitleX, 80}, {ui.txtAuthor, 50},   {ui.txtCopyright, 255},
        {ui.txtComments, 80}, {ui.txtKey, 3},     {ui.txtMusic, 60},    {ui.txtSequence, 24},
        {ui.txtFontSize, 3},  {slideBoxes[0], 3}, {slideBoxes[1], 3},
    };
    for (const auto &[box, limit] : limits)
        box->setMaxLength(limit);
    ui.txtTitleX->setReadOnly(true);

    connect(ui.cmdEdit, &QPushButton::clicked, this, &EditorPanel::cmdEdit_Click);
    connect(ui.cmdAdd, &QPushButton::clicked, this, &EditorPanel::cmdAdd_Click);
    connect(ui.cmdUpdate, &QPushButton::clicked, this, &EditorPanel::cmdUpdate_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &EditorPanel::cmdCancel_Click);
    connect(ui.mnuEditSong, &QAction::triggered, this, &EditorPanel::cmdEdit_Click);
    connect(ui.mnuAdd, &QAction::triggered, this, &EditorPanel::cmdAdd_Click);
    connect(ui.mnuUpdate, &QAction::triggered, this, &EditorPanel::cmdUpdate_Click);
    connect(ui.mnuCancel, &QAction::triggered, this, &EditorPanel::cmdCancel_Click);
    connect(m_c.mnuEdit, &QMenu::aboutToShow, this, &EditorPanel::mnuEdit_Click);

    // Change handlers act only on a change made after the entry was shown:
    // the data control's changed flag, set before these run.
    auto changed = [this](QWidget *box) { return m_c.datPrimaryRS->dataChanged(box); };
    connect(ui.txtTitle, &QLineEdit::textChanged, this, [this, changed] {
        if (!changed(ui.txtTitle))
            return;
        QString title = ui.txtTitle->text();
        ui.txtTitleX->setText(doTitleX(title));
        if (ownEnabled(ui.cmdEdit)) {
            cmdCancel_Click();
        } else {
            SetEdit_Add();
            ui.lblTest2->setText(ui.txtTitle->text());
        }
        if (ui.txtTitle->text().isEmpty())
            ui.cmdUpdate->setEnabled(false);
    });
    for (QLineEdit *box : {ui.txtAuthor, ui.txtCopyright})
        connect(box, &QLineEdit::textChanged, this, [this, box, changed] {
            if (changed(box))
                SetEdit_Add();
        });
    // The boxes that stay open while browsing: a change there makes Update
    // and Cancel the only way out, as in an edit.
    for (QLineEdit *box : browseBoxes())
        connect(box, &QLineEdit::textChanged, this, [this, box, changed] {
            if (!changed(box))
                return;
            offerUpdateCancel();
            holdBrowseChange();
        });
    for (QPlainTextEdit *box : ui.txtVerse)
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, changed] {
            if (!changed(box))
                return;
            if (ownEnabled(ui.cmdEdit))
                cmdCancel_Click();
            else
                SetEdit_Add();
        });

    // A passage is stored with both ends: with either one emptied, Update
    // is not offered.
    for (QLineEdit *box : {ui.txtBCV, ui.txtBCV2})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (ui.txtBCV->text().isEmpty() || ui.txtBCV2->text().isEmpty())
                offerUpdate(false);
        });

    connect(m_c.mnuDeleteSong, &QAction::triggered, this, &EditorPanel::mnuDeleteSong_Click);
    setUpEntryLook();
    setUpPreview();
    setUpClipboard();
    setUpBoxEvents();
}

QString EditorPanel::doTitleX(QString &sTitle)
{
    sTitle = EntryFields::titleX(sTitle);
    return sTitle;
}

// ---- The two states ----------------------------------------------------------

void EditorPanel::SetEdit_Add()
{
    step([&] {
        for (QPlainTextEdit *v : ui.txtVerse)
            setLocked(v, false);
    });
    step([&] {
        const auto slideBoxes = m_c.presentationPanel->rangeBoxes();
        for (QWidget *w : std::initializer_list<QWidget *>{ui.txtTitle, ui.txtFontSize, ui.txtCopyright, ui.txtAuthor,
                                                            slideBoxes[0], slideBoxes[1]})
            setLocked(w, false);
    });
    step([&] { m_host.displayDefault(false); });
    step([&] {
        ui.cmdEdit->setEnabled(false);
        ui.cmdCancel->setEnabled(true);
        ui.cmdUpdate->setEnabled(true);
        ui.cmdAdd->setEnabled(false);
    });
    step([&] {
        ui.mnuAdd->setEnabled(false);
        m_c.mnuDeleteSong->setEnabled(false);
        ui.mnuEditSong->setEnabled(false);
        ui.mnuCancel->setEnabled(true);
        ui.mnuUpdate->setEnabled(true);
        m_host.categoriesEnabled(false);
    });
    step([&] {
        m_c.biblePanel->setEditing(true, kWhite);
    });
    step([&] {
        if (m_c.SSTab1->currentIndex() == 3)
            setLocked(ui.txtLiturgy, false);
    });
}

void EditorPanel::offerUpdateCancel()
{
    ui.cmdEdit->setEnabled(false);
    ui.cmdAdd->setEnabled(false);
    ui.cmdUpdate->setEnabled(true);
    ui.cmdCancel->setEnabled(true);
    ui.mnuEditSong->setEnabled(false);
    ui.mnuAdd->setEnabled(false);
    ui.mnuUpdate->setEnabled(true);
    ui.mnuCancel->setEnabled(true);
}

std::array<QLineEdit *, 4> EditorPanel::browseBoxes() const
{
    return {ui.txtComments, ui.txtKey, ui.txtMusic, ui.txtSequence};
}

void EditorPanel::holdBrowseChange()
{
    if (editor.bAdding || editor.bEditing || editor.bBrowseChange)
        return;
    editor.bBrowseChange = true;
    step([&] { m_c.mnuDeleteSong->setEnabled(false); });
    step([&] { SetOtherButtons(false); });
    step([&] { m_host.greyList(true); });
    const int tab = m_c.SSTab1->currentIndex();
    for (int t = 0; t <= 3; ++t)
        if (t != tab)
            m_c.SSTab1->setTabEnabled(t, false);
}

void EditorPanel::releaseBrowseChange()
{
    if (!editor.bBrowseChange)
        return;
    editor.bBrowseChange = false;
    step([&] { m_host.greyList(false); });
    step([&] { SetOtherButtons(true); });
    for (int t = 0; t <= 3; ++t)
        m_c.SSTab1->setTabEnabled(t, true);
}

void EditorPanel::SetCancel_Update()
{
    step([&] {
        m_host.displayDefault(true);
        ui.cmdUpdate->setEnabled(false);
        ui.cmdCancel->setEnabled(false);
    });
    step([&] {
        ui.cmdAdd->setEnabled(true);
        ui.mnuAdd->setEnabled(true);
        ui.cmdEdit->setEnabled(true);
        ui.mnuEditSong->setEnabled(true);
        m_c.mnuDeleteSong->setEnabled(true);
    });
    step([&] {
        ui.mnuCancel->setEnabled(false);
        ui.mnuUpdate->setEnabled(false);
        m_host.categoriesEnabled(true);
    });
    step([&] {
        for (QPlainTextEdit *v : ui.txtVerse)
            setLocked(v, true);
    });
    step([&] {
        for (QWidget *w : std::initializer_list<QWidget *>{ui.txtTitle, ui.txtFontSize, ui.txtCopyright, ui.txtAuthor})
            setLocked(w, true);
    });
    step([&] {
        m_c.biblePanel->setEditing(false, kLockedColour);
    });
    step([&] {
        for (QLineEdit *box : m_c.presentationPanel->rangeBoxes())
            setLocked(box, true);
    });
    step([&] {
        if (m_c.SSTab1->currentIndex() == 3)
            setLocked(ui.txtLiturgy, true);
    });
    releaseBrowseChange();
    rereadListIfStale();
}

void EditorPanel::SetOtherButtons(bool state)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui.cmdFore, ui.cmdBack})
        setEnabledIf(w, state);
    m_host.otherCommandsEnabled(state);
}

void EditorPanel::DoEnable()
{
    m_host.entryCommandsEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.txtComments, ui.txtKey, ui.lstFonts, ui.txtMusic, ui.txtView, ui.txtSequence})
        w->setEnabled(true);
}

void EditorPanel::DoNotEnable()
{
    m_host.entryCommandsEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.txtComments, ui.txtKey, ui.lstFonts, ui.txtMusic, ui.txtView, ui.txtSequence})
        w->setEnabled(false);
}

// ---- Edit ----------------------------------------------------------------------

void EditorPanel::cmdEdit_Click()
{
    // An entry already held (added, edited, or holding a typed change) is
    // left by Update or Cancel alone.
    if (entryHeld())
        return;
    step([&] {
        SetEdit_Add();
        SetOtherButtons(false);
        QCoreApplication::processEvents();
    });
    step([&] { m_host.greyList(true); });
    editor.bEditing = true;
    step([&] {
        // Read first: the box leaving the focus records itself.
        const int last = editor.iLastBox;
        const int caret = editor.iLastCaret;
        if (last >= 0 && last <= 9) {
            QPlainTextEdit *box = ui.txtVerse[std::size_t(last)];
            box->setFocus();
            QTextCursor c = box->textCursor();
            c.setPosition(std::clamp(caret, 0, box->document()->characterCount() - 1));
            box->setTextCursor(c);
        } else if (last >= 10 && last <= 12) {
            QLineEdit *box = last == 10 ? ui.txtTitle : last == 11 ? ui.txtCopyright : ui.txtAuthor;
            box->setFocus();
            box->setCursorPosition(caret);
        } else if (last == 13) {
            ui.txtFontSize->setFocus();
            selectStart(ui.txtFontSize, 3);
        }
    });
    switch (m_c.SSTab1->currentIndex()) {
    case 1:
        step([&] {
            editorState().oldBCV = ui.txtBCV->text();
            bibleState().startRef = wholePart(ui.txtRef->text());
            bibleState().endRef = wholePart(ui.txtBibleEndRef->text());
            editorState().oldBCV2 = ui.txtBCV2->text();
        });
        for (int t : {0, 2, 3})
            m_c.SSTab1->setTabEnabled(t, false);
        step([&] { m_c.biblePanel->focusTree(); });
        break;
    case 0:
        for (int t : {1, 2, 3})
            m_c.SSTab1->setTabEnabled(t, false);
        break;
    case 2:
        for (int t : {1, 0, 3})
            m_c.SSTab1->setTabEnabled(t, false);
        step([&] { m_c.presentationPanel->focusFileTitle(); });
        m_c.presentationPanel->sayMissingPresentation();
        break;
    case 3:
        for (int t : {1, 2, 0})
            m_c.SSTab1->setTabEnabled(t, false);
        step([&] { ui.txtLiturgy->setFocus(); });
        break;
    default:
        break;
    }
}

void EditorPanel::mnuEdit_Click()
{
    struct Captions {
        const char *edit, *del, *add, *copy;
    };
    static const Captions captions[] = {
        {"Edit Song", "Delete Song", "Add New Song", "Copy Song to Clipboard"},
        {"Edit Bible Reference", "Delete Bible Reference", "Add New Bible Reference",
         "Copy Bible Reference to Clipboard"},
        {"Edit PowerPoint Entry", "Delete PowerPoint Entry", "Add New PowerPoint Entry", nullptr},
        {"Edit Liturgy", "Delete Liturgy", "Add New Liturgy", "Copy Liturgy to Clipboard"},
    };
    const int tab = m_c.SSTab1->currentIndex();
    if (tab < 0 || tab > 3)
        return;
    const Captions &c = captions[tab];
    ui.mnuEditSong->setText(QString::fromLatin1(c.edit));
    m_c.mnuDeleteSong->setText(QString::fromLatin1(c.del));
    ui.mnuAdd->setText(QString::fromLatin1(c.add));
    if (c.copy && ui.mnuCopySong)
        ui.mnuCopySong->setText(QString::fromLatin1(c.copy));
}

// ---- Add -----------------------------------------------------------------------

void EditorPanel::abandonAdd()
{
    editor.bAddAbandoned = true;
    editor.bAdding = false;
}

void EditorPanel::LoadPowerPoint()
{
    if (loadPowerPointHook) {
        loadPowerPointHook();
        return;
    }
    // No presentation can be chosen in this build: nothing was added.
    editor.bAddAbandoned = true;
    editor.bAdding = false;
}

void EditorPanel::cmdAdd_Click()
{
    // A new entry starts only from the browse state: what is held now is
    // stored by Update or dropped by Cancel, never by the new record.
    if (entryHeld())
        return;
    jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    const int tab = m_c.SSTab1->currentIndex();
    step([&] { editor.lReturnRef = currentRef(m_c.datPrimaryRS); });
    step([&] { m_host.greyList(true); });
    editor.bAdding = true;
    editor.lAddBibleRef = 0;
    if (tab == 1)
        editor.lAddBibleRef = wholePart(ui.txtRef->text());

    if (tab == 2) {
        step([&] { LoadPowerPoint(); });
    } else {
        step([&] {
            editor.lOldBackColour = NumberText::toWholeNumber(ui.lblBackColor->text()).value_or(0);
            editor.lOldForeColour = ProjectionColour::fromQColor(ui.lblTest->palette().color(QPalette::WindowText));
            editor.sOldFont = ui.txtFont->text();
            editor.iOldFontSize = wholePart(ui.txtFontSize->text());
        });
        step([&] {
            if (rs.eof())
                m_c.datPrimaryRS->updateControls();
        });
        // Leaving the entry for the new record stores nothing of it.
        for (QLineEdit *box : browseBoxes())
            m_c.datPrimaryRS->setDataChanged(box, false);
        step([&] {
            rs.addNew();
            if (tab == 3) {
                ui.txtLiturgyCover->hide();
                rs.setValue(QStringLiteral("Liturgy"), -1);
            }
        });
    }

    step([&] {
        SetEdit_Add();
        SetOtherButtons(false);
    });
    // The new record's record change browsed again: the list stays greyed
    // and takes no click until the new entry is stored or dropped.
    step([&] { m_host.greyList(true); });
    if (editor.bAddAbandoned) {
        editor.bAddAbandoned = false;
        cmdCancel_Click();
        return;
    }

    step([&] { ui.chkOutline->setChecked(settingsState().outlineOn); });
    step([&] {
        ui.lblBackColor->setText(QString::number(displaySettings().defBackColour));
        const QColor back = EntryList::colourFromNumber(displaySettings().defBackColour);
        for (QWidget *w : std::initializer_list<QWidget *>{ui.lblTest, ui.lblTest2, ui.Picture1})
            WidgetColour::setBack(w, back);
    });
    step([&] {
        const QColor fore = EntryList::colourFromNumber(displaySettings().defForeColour);
        WidgetColour::setFore(ui.lblTest, fore);
        WidgetColour::setFore(ui.lblTest2, fore);
        ui.lblForeColor->setText(QString::number(displaySettings().defForeColour));
    });
    step([&] {
        QFont f = ui.lblTest->font();
        f.setFamily(displaySettings().defFont);
        ui.lblTest->setFont(f);
    });
    step([&] {
        switch (tab) {
        case 0:
            ui.txtTitle->setText(QStringLiteral("Title goes here"));
            ui.txtSequence->setText(QStringLiteral("1"));
            break;
        case 1:
            ui.txtTitle->setText(QStringLiteral("Title automatically goes here - just click Update"));
            break;
        case 3:
            ui.txtTitle->setText(QStringLiteral("Title goes here"));
            break;
        default:
            break;
        }
    });
    step([&] {
        ui.lblTest2->setText(ui.txtTitle->text());
        ui.txtView->setText(QStringLiteral("1"));
    });
    step([&] {
        if (rs.hasCurrent())
            rs.setValue(QStringLiteral("Songbook"), 0);
    });
    step([&] { ui.txtAuthor->setText(QString()); });
    step([&] { m_host.setCategoriesTip(QStringLiteral("You must UPDATE first before adding categories.")); });
    if (tab != 1) {
        step([&] {
            ui.txtTitle->setFocus();
            selectStart(ui.txtTitle, 99);
        });
    }
    switch (tab) {
    case 1:
        for (int t : {0, 2, 3})
            m_c.SSTab1->setTabEnabled(t, false);
        ui.cmdUpdate->setEnabled(false);
        step([&] { m_c.biblePanel->focusReference(); });
        break;
    case 0:
        for (int t : {1, 2, 3})
            m_c.SSTab1->setTabEnabled(t, false);
        ui.VScroll1->setEnabled(true);
        ui.VScroll1->setValue(0);
        DoEnable();
        break;
    case 2:
        for (int t : {1, 0, 3})
            m_c.SSTab1->setTabEnabled(t, false);
        break;
    case 3:
        for (int t : {1, 2, 0})
            m_c.SSTab1->setTabEnabled(t, false);
        DoEnable();
        break;
    default:
        break;
    }
}

// ---- Update --------------------------------------------------------------------

void EditorPanel::cmdUpdate_Click()
{
    jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    const int tab = m_c.SSTab1->currentIndex();
    int firstVerse = 0;
    QString endText;
    editor.bEditing = false;

    try {
        if (tab == 1) {
            ui.txtTitle->setText(ui.txtBCV->text());
            if (ui.txtBCV->text() != ui.txtBCV2->text())
                ui.txtTitle->setText(EntryFields::passageTitle(ui.txtBCV->text(), ui.txtBCV2->text()));
            if (editor.bAdding) {
                if (ui.txtFont->text().isEmpty())
                    ui.txtFont->setText(displaySettings().defFont);
                firstVerse = wholePart(ui.txtRef->text());
                endText = ui.txtBCV2->text();
                bibleState().startRef = wholePart(ui.txtRef->text());
                bibleState().endRef = wholePart(ui.txtBibleEndRef->text());
            }
        }
        if (tab == 3)
            ui.lblTest2->setText(ui.txtTitle->text());
        if (ui.txtTitle->text().isEmpty()) {
            MsgBox(QStringLiteral("Cannot have an empty title"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        if ((rs.hasCurrent() || rs.editMode() != jet::Recordset::EditNone)
            && rs.value(QStringLiteral("Author")).isNull()) {
            if (rs.editMode() == jet::Recordset::EditNone)
                rs.edit();
            rs.setValue(QStringLiteral("Author"), QString());
        }
        if (editor.bAdding && ui.txtSequence->text() == QLatin1String("1"))
            ui.txtSequence->setText(EntryFields::defaultSequence(filledBoxes()));
        // Liturgy text typed but not yet left is the text stored.
        if (tab == 3 && BoxText::text(ui.txtVerse[1]) != BoxText::text(ui.txtLiturgy))
            BoxText::set(ui.txtVerse[1], BoxText::text(ui.txtLiturgy));

        if (tab == 2) {
            if (rs.editMode() == jet::Recordset::EditNone)
                rs.edit();
            rs.setValue(QStringLiteral("TimedSlides"), presentationState().timedSlides ? -1 : 0);
            const auto [start, end] = m_c.presentationPanel->rangeBoxes();
            rs.setValue(QStringLiteral("StartSlide"), wholePart(start->text()));
            rs.setValue(QStringLiteral("EndSlide"), wholePart(end->text()));
        }
        // A duplicate passage is stored under its title with "(Dup)" added,
        // a few times at most.
        for (int tries = 0;; ++tries) {
            try {
                m_c.datPrimaryRS->updateRecord();
                break;
            } catch (const jet::Error &e) {
                if (e.number() != jet::ErrorNumber::DataControlDuplicate || tab != 1
                    || tries >= EntryFields::kMaxDupRetries)
                    throw;
                ui.txtTitle->setText(ui.txtTitle->text() + QStringLiteral("(Dup)"));
            }
        }
        if (tab == 2)
            m_c.presentationPanel->setPreviewEnabled(true);
    } catch (const jet::Error &e) {
        if (e.number() != jet::ErrorNumber::DataControlDuplicate) {
            // The database refused the entry: it stays as typed, in the edit.
            MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        m_c.datPrimaryRS->setDataChanged(ui.txtTitle, true);
        if (tab == 0) {
            MsgBox(QStringLiteral("This is duplicate entry where AUTHOR and TITLE are the same as one already "
                                  "present."),
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        MsgBox(QStringLiteral("This is duplicate entry where the TITLE is the same as one already present."),
               MsgButtons::OK, MsgIcon::Exclamation);
        ui.txtTitle->setFocus();
        selectStart(ui.txtTitle, 100);
        ui.cmdUpdate->setEnabled(false);
        editor.bDupRefused = true;
        return;
    }

    // Stored: the list shows the entry as stored.
    step([&] {
        if (rs.recordCount() == 1 && editor.bAdding) {
            m_c.datPrimaryRS->refresh();
            ui.txtRef->setText(QString::number(firstVerse));
            ui.txtBCV2->setText(endText);
        }
    });
    if (editor.bAdding) {
        step([&] {
            // The preview shows the new entry in text region 1.
            ui.txtView->setText(QStringLiteral("1"));
            ViewPos();
            if (viewRegions().justify.size() > 1)
                ui.lblTest2->setAlignment(PreviewGeometry::alignment(viewRegions().justify[1]) | Qt::AlignVCenter);
        });
    }
    editor.bAdding = false;
    step([&] { m_host.repaintList(); });
    step([&] { m_host.setListCaption(EntryFields::captionWithCount(m_host.listCaption(), rs.recordCount())); });
    step([&] { rs.setBookmark(rs.lastModified()); });
    bibleState().startRef = wholePart(ui.txtRef->text());
    bibleState().endRef = wholePart(ui.txtBibleEndRef->text());
    step([&] {
        if (wholePart(ui.txtRef->text()) != 0 && bibleState().loaded && rs.hasCurrent()) {
            const int end = rs.value(QStringLiteral("BibleEndRef")).toInt();
            if (m_c.biblePanel->bibleModel()->tree().contains(end)) {
                bibleState().endText = m_c.biblePanel->bibleModel()->tree().text(end);
                ui.txtBCV2->setText(bibleState().endText);
            }
        }
    });
    SetCancel_Update();
    SetOtherButtons(true);
    m_host.greyList(false);
    if (!m_host.live())
        step([&] { m_host.focusList(); });
    m_host.displayDefault(true);
    for (int t = 0; t <= 3; ++t)
        m_c.SSTab1->setTabEnabled(t, true);
}

// ---- Cancel --------------------------------------------------------------------

void EditorPanel::cmdCancel_Click()
{
    jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    editor.bEditing = false;
    // After an add the list goes back to the entry the operator came from.
    if (!editor.bAdding)
        step([&] { editor.lReturnRef = currentRef(m_c.datPrimaryRS); });

    if (m_c.SSTab1->currentIndex() == 1) {
        step([&] {
            const BibleTreeIndex start = wholePart(ui.txtRef->text());
            BibleTreeIndex last = start - 1;
            while (m_c.biblePanel->bibleModel()->tree().contains(last + 1)
                   && m_c.biblePanel->bibleModel()->tree().foreColor(last + 1) == BibleTree::kRed)
                ++last;
            if (last >= start)
                m_c.biblePanel->bibleModel()->setForeColor(start, last, BibleTree::kBlack);
        });
    }
    step([&] {
        if (rs.editMode() != jet::Recordset::EditNone)
            rs.cancelUpdate();
        m_c.datPrimaryRS->updateControls();
    });
    if (editor.bAdding) {
        step([&] {
            ui.lblBackColor->setText(QString::number(editor.lOldBackColour));
            const QColor back = EntryList::colourFromNumber(editor.lOldBackColour);
            for (QWidget *w : std::initializer_list<QWidget *>{ui.lblTest, ui.lblTest2, ui.Picture1})
                WidgetColour::setBack(w, back);
        });
        step([&] { ui.lblTest2->setText(ui.txtTitle->text()); });
        step([&] {
            const QColor fore = EntryList::colourFromNumber(editor.lOldForeColour);
            WidgetColour::setFore(ui.lblTest, fore);
            WidgetColour::setFore(ui.lblTest2, fore);
            ui.lblForeColor->setText(QString::number(editor.lOldForeColour));
        });
        step([&] {
            QFont f = ui.lblTest->font();
            f.setFamily(editor.sOldFont);
            ui.lblTest->setFont(f);
            if (ui.txtFont->text() != editor.sOldFont)
                ui.txtFont->setText(editor.sOldFont);
            const int i = ui.lstFonts->findText(editor.sOldFont);
            if (i >= 0)
                ui.lstFonts->setCurrentIndex(i);
        });
        step([&] {
            const QString size = QString::number(editor.iOldFontSize);
            if (ui.txtFontSize->text() != size)
                ui.txtFontSize->setText(size);
        });
        // The look shown again is the one the entry had: nothing to store.
        for (QWidget *w : std::initializer_list<QWidget *>{ui.lblBackColor, ui.lblForeColor, ui.txtFont, ui.txtFontSize})
            m_c.datPrimaryRS->setDataChanged(w, false);
    }
    if (m_c.SSTab1->currentIndex() == 1) {
        step([&] {
            ui.txtBCV->setText(editorState().oldBCV);
            ui.txtBCV2->setText(editorState().oldBCV2);
            const int first = wholePart(ui.txtRef->text());
            if (first != 0)
                ui.txtScripture->setPlainText(EntryFields::layoutPassage(m_c.biblePanel->bibleModel()->tree().tag(first)));
            m_c.biblePanel->setLastNode(first);
        });
        step([&] { m_c.datPrimaryRS->refresh(); });
    }
    if (editor.bAdding) {
        if (m_c.SSTab1->currentIndex() == 2) {
            // The presentation the add stored goes again, with its plan rows.
            step([&] {
                if (rs.hasCurrent()) {
                    const qint64 ref = rs.value(QStringLiteral("Ref")).toLongLong();
                    const QString file = rs.value(QStringLiteral("PowerPointFile")).toString();
                    EntryDelete::deleteEntries(*gDb, {ref});
                    m_c.presentationPanel->removePresentationSlides(file);
                }
            });
            m_c.presentationPanel->setPreviewEnabled(true);
        }
        // The add is over before the list is read again: the record change
        // of the refresh must not give the entry it lands on a new entry's look.
        editor.bAdding = false;
        step([&] { m_c.datPrimaryRS->refresh(); });
    }
    SetCancel_Update();
    m_host.greyList(false);
    SetOtherButtons(true);
    if (rs.eof() && !rs.hasCurrent()) {
        m_c.mnuEdit->menuAction()->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{ui.cmdEdit, ui.cmdBack, ui.cmdFore})
            setEnabledIf(w, false);
        m_host.noEntryCommandsOff();
    } else {
        step([&] {
            int tabNow = 0;
            if (EntryList::isTrue(rs.value(QStringLiteral("Liturgy"))))
                tabNow = 3;
            else if (jet::displayText(rs.value(QStringLiteral("BibleRef"))) != QLatin1String("0")
                     && !rs.value(QStringLiteral("BibleRef")).isNull())
                tabNow = 1;
            else if (!rs.value(QStringLiteral("PowerPointFile")).toString().isEmpty())
                tabNow = 2;
            m_c.SSTab1->setCurrentIndex(tabNow);
        });
    }
    if (m_c.SSTab1->currentIndex() == 1) {
        step([&] {
            const int first = wholePart(ui.txtRef->text());
            if (m_c.biblePanel->bibleModel()->tree().contains(first))
                m_c.biblePanel->setCurrentNode(first);
        });
        step([&] { m_c.biblePanel->Red(); });
        step([&] { m_host.selectedTab(); });
    }
    for (int t = 0; t <= 3; ++t)
        m_c.SSTab1->setTabEnabled(t, true);
    step([&] {
        if (m_c.SSTab1->currentIndex() == 3 && rs.hasCurrent() && !EntryList::isTrue(rs.value(QStringLiteral("Liturgy"))))
            ui.txtLiturgyCover->show();
    });
    editor.bDupRefused = false;
    step([&] {
        if (rs.isOpen())
            rs.findFirst(QStringLiteral("C.Ref=?"), {editor.lReturnRef});
    });
}

