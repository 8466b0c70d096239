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

EditorPanel::EditorPanel(const Controls &c, Host host, QObject *parent)
    : QObject(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("editorPanel"));
    m_window = c.window;
    SSTab1 = c.SSTab1;
    datPrimaryRS = c.datPrimaryRS;
    m_biblePanel = c.biblePanel;
    presentationPanel = c.presentationPanel;
    Timer3 = c.Timer3;
    txtTitle = c.txtTitle;
    txtKey = c.txtKey;
    txtCopyright = c.txtCopyright;
    txtBCV = c.txtBCV;
    txtMusic = c.txtMusic;
    txtBCV2 = c.txtBCV2;
    txtAuthor = c.txtAuthor;
    txtFontSize = c.txtFontSize;
    txtSequence = c.txtSequence;
    txtComments = c.txtComments;
    txtScripture = c.txtScripture;
    lstFonts = c.lstFonts;
    cmdFore = c.cmdFore;
    cmdBack = c.cmdBack;
    cmdPicture = c.cmdPicture;
    chkOutline = c.chkOutline;
    Picture1 = c.Picture1;
    Image1 = c.Image1;
    lblTest = c.lblTest;
    lblTest2 = c.lblTest2;
    txtRef = c.txtRef;
    txtBibleEndRef = c.txtBibleEndRef;
    txtFont = c.txtFont;
    txtView = c.txtView;
    txtTitleX = c.txtTitleX;
    lblPictureFile = c.lblPictureFile;
    lblForeColor = c.lblForeColor;
    lblBackColor = c.lblBackColor;
    txtVerse = c.txtVerse;
    lblLabels = c.lblLabels;
    VScroll1 = c.VScroll1;
    txtLiturgy = c.txtLiturgy;
    txtLiturgyCover = c.txtLiturgyCover;
    cmdAdd = c.cmdAdd;
    cmdEdit = c.cmdEdit;
    cmdUpdate = c.cmdUpdate;
    cmdCancel = c.cmdCancel;
    mnuEdit = c.mnuEdit;
    mnuAdd = c.mnuAdd;
    mnuEditSong = c.mnuEditSong;
    mnuUpdate = c.mnuUpdate;
    mnuCancel = c.mnuCancel;
    mnuDeleteSong = c.mnuDeleteSong;
    popcopyToClipboard = c.popcopyToClipboard;
}

EditorPanel::~EditorPanel() = default;

void EditorPanel::setUp()
{
    cmdAdd->setText(QStringLiteral("&Add"));
    cmdEdit->setText(QStringLiteral("Edi&t"));
    cmdUpdate->setText(QStringLiteral("&Update"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel any changes."));
    mnuAdd->setText(QStringLiteral("Add New Song"));
    mnuEditSong->setText(QStringLiteral("Edit Song"));
    mnuUpdate->setText(QStringLiteral("Update"));
    mnuCancel->setText(QStringLiteral("Cancel"));
    if (!mnuCopySong)
        mnuCopySong = mnuEdit->addAction(QStringLiteral("Copy Song to Clipboard"));

    // Typing limits of the boxes, as their columns hold.
    const auto slideBoxes = presentationPanel->rangeBoxes();
    const std::pair<QLineEdit *, int> limits[] = {
        {txtTitle, 80},    {txtTitleX, 80}, {txtAuthor, 50},   {txtCopyright, 255},
        {txtComments, 80}, {txtKey, 3},     {txtMusic, 60},    {txtSequence, 24},
        {txtFontSize, 3},  {slideBoxes[0], 3}, {slideBoxes[1], 3},
    };
    for (const auto &[box, limit] : limits)
        box->setMaxLength(limit);
    txtTitleX->setReadOnly(true);

    connect(cmdEdit, &QPushButton::clicked, this, &EditorPanel::cmdEdit_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &EditorPanel::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &EditorPanel::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EditorPanel::cmdCancel_Click);
    connect(mnuEditSong, &QAction::triggered, this, &EditorPanel::cmdEdit_Click);
    connect(mnuAdd, &QAction::triggered, this, &EditorPanel::cmdAdd_Click);
    connect(mnuUpdate, &QAction::triggered, this, &EditorPanel::cmdUpdate_Click);
    connect(mnuCancel, &QAction::triggered, this, &EditorPanel::cmdCancel_Click);
    connect(mnuEdit, &QMenu::aboutToShow, this, &EditorPanel::mnuEdit_Click);

    // Change handlers act only on a change made after the entry was shown:
    // the data control's changed flag, set before these run.
    auto changed = [this](QWidget *box) { return datPrimaryRS->dataChanged(box); };
    connect(txtTitle, &QLineEdit::textChanged, this, [this, changed] {
        if (!changed(txtTitle))
            return;
        QString title = txtTitle->text();
        txtTitleX->setText(doTitleX(title));
        if (ownEnabled(cmdEdit)) {
            cmdCancel_Click();
        } else {
            SetEdit_Add();
            lblTest2->setText(txtTitle->text());
        }
        if (txtTitle->text().isEmpty())
            cmdUpdate->setEnabled(false);
    });
    for (QLineEdit *box : {txtAuthor, txtCopyright})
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
    for (QPlainTextEdit *box : txtVerse)
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, changed] {
            if (!changed(box))
                return;
            if (ownEnabled(cmdEdit))
                cmdCancel_Click();
            else
                SetEdit_Add();
        });

    connect(mnuDeleteSong, &QAction::triggered, this, &EditorPanel::mnuDeleteSong_Click);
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
        for (QPlainTextEdit *v : txtVerse)
            setLocked(v, false);
    });
    step([&] {
        const auto slideBoxes = presentationPanel->rangeBoxes();
        for (QWidget *w : std::initializer_list<QWidget *>{txtTitle, txtFontSize, txtCopyright, txtAuthor,
                                                            slideBoxes[0], slideBoxes[1]})
            setLocked(w, false);
    });
    step([&] { m_host.displayDefault(false); });
    step([&] {
        cmdEdit->setEnabled(false);
        cmdCancel->setEnabled(true);
        cmdUpdate->setEnabled(true);
        cmdAdd->setEnabled(false);
    });
    step([&] {
        mnuAdd->setEnabled(false);
        mnuDeleteSong->setEnabled(false);
        mnuEditSong->setEnabled(false);
        mnuCancel->setEnabled(true);
        mnuUpdate->setEnabled(true);
        m_host.categoriesEnabled(false);
    });
    step([&] {
        m_biblePanel->setEditing(true, kWhite);
    });
    step([&] {
        if (SSTab1->currentIndex() == 3)
            setLocked(txtLiturgy, false);
    });
}

void EditorPanel::offerUpdateCancel()
{
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdCancel->setEnabled(true);
    mnuEditSong->setEnabled(false);
    mnuAdd->setEnabled(false);
    mnuUpdate->setEnabled(true);
    mnuCancel->setEnabled(true);
}

std::array<QLineEdit *, 4> EditorPanel::browseBoxes() const
{
    return {txtComments, txtKey, txtMusic, txtSequence};
}

void EditorPanel::holdBrowseChange()
{
    if (editor.bAdding || editor.bEditing || editor.bBrowseChange)
        return;
    editor.bBrowseChange = true;
    step([&] { mnuDeleteSong->setEnabled(false); });
    step([&] { SetOtherButtons(false); });
    step([&] { m_host.greyList(true); });
    const int tab = SSTab1->currentIndex();
    for (int t = 0; t <= 3; ++t)
        if (t != tab)
            SSTab1->setTabEnabled(t, false);
}

void EditorPanel::releaseBrowseChange()
{
    if (!editor.bBrowseChange)
        return;
    editor.bBrowseChange = false;
    step([&] { m_host.greyList(false); });
    step([&] { SetOtherButtons(true); });
    for (int t = 0; t <= 3; ++t)
        SSTab1->setTabEnabled(t, true);
}

void EditorPanel::SetCancel_Update()
{
    step([&] {
        m_host.displayDefault(true);
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
    });
    step([&] {
        cmdAdd->setEnabled(true);
        mnuAdd->setEnabled(true);
        cmdEdit->setEnabled(true);
        mnuEditSong->setEnabled(true);
        mnuDeleteSong->setEnabled(true);
    });
    step([&] {
        mnuCancel->setEnabled(false);
        mnuUpdate->setEnabled(false);
        m_host.categoriesEnabled(true);
    });
    step([&] {
        for (QPlainTextEdit *v : txtVerse)
            setLocked(v, true);
    });
    step([&] {
        for (QWidget *w : std::initializer_list<QWidget *>{txtTitle, txtFontSize, txtCopyright, txtAuthor})
            setLocked(w, true);
    });
    step([&] {
        m_biblePanel->setEditing(false, kLockedColour);
    });
    step([&] {
        for (QLineEdit *box : presentationPanel->rangeBoxes())
            setLocked(box, true);
    });
    step([&] {
        if (SSTab1->currentIndex() == 3)
            setLocked(txtLiturgy, true);
    });
    releaseBrowseChange();
    rereadListIfStale();
}

void EditorPanel::SetOtherButtons(bool state)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdFore, cmdBack})
        setEnabledIf(w, state);
    m_host.otherCommandsEnabled(state);
}

void EditorPanel::DoEnable()
{
    m_host.entryCommandsEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{txtComments, txtKey, lstFonts, txtMusic, txtView, txtSequence})
        w->setEnabled(true);
}

void EditorPanel::DoNotEnable()
{
    m_host.entryCommandsEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{txtComments, txtKey, lstFonts, txtMusic, txtView, txtSequence})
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
            QPlainTextEdit *box = txtVerse[std::size_t(last)];
            box->setFocus();
            QTextCursor c = box->textCursor();
            c.setPosition(std::clamp(caret, 0, box->document()->characterCount() - 1));
            box->setTextCursor(c);
        } else if (last >= 10 && last <= 12) {
            QLineEdit *box = last == 10 ? txtTitle : last == 11 ? txtCopyright : txtAuthor;
            box->setFocus();
            box->setCursorPosition(caret);
        } else if (last == 13) {
            txtFontSize->setFocus();
            selectStart(txtFontSize, 3);
        }
    });
    switch (SSTab1->currentIndex()) {
    case 1:
        step([&] {
            editorState().oldBCV = txtBCV->text();
            bibleState().startRef = wholePart(txtRef->text());
            bibleState().endRef = wholePart(txtBibleEndRef->text());
            editorState().oldBCV2 = txtBCV2->text();
        });
        for (int t : {0, 2, 3})
            SSTab1->setTabEnabled(t, false);
        step([&] { m_biblePanel->focusTree(); });
        break;
    case 0:
        for (int t : {1, 2, 3})
            SSTab1->setTabEnabled(t, false);
        break;
    case 2:
        for (int t : {1, 0, 3})
            SSTab1->setTabEnabled(t, false);
        step([&] { presentationPanel->focusFileTitle(); });
        presentationPanel->sayMissingPresentation();
        break;
    case 3:
        for (int t : {1, 2, 0})
            SSTab1->setTabEnabled(t, false);
        step([&] { txtLiturgy->setFocus(); });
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
    const int tab = SSTab1->currentIndex();
    if (tab < 0 || tab > 3)
        return;
    const Captions &c = captions[tab];
    mnuEditSong->setText(QString::fromLatin1(c.edit));
    mnuDeleteSong->setText(QString::fromLatin1(c.del));
    mnuAdd->setText(QString::fromLatin1(c.add));
    if (c.copy && mnuCopySong)
        mnuCopySong->setText(QString::fromLatin1(c.copy));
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
    jet::Recordset &rs = datPrimaryRS->recordset();
    const int tab = SSTab1->currentIndex();
    step([&] { editor.lReturnRef = currentRef(datPrimaryRS); });
    step([&] { m_host.greyList(true); });
    editor.bAdding = true;
    editor.lAddBibleRef = 0;
    if (tab == 1)
        editor.lAddBibleRef = wholePart(txtRef->text());

    if (tab == 2) {
        step([&] { LoadPowerPoint(); });
    } else {
        step([&] {
            editor.lOldBackColour = NumberText::toWholeNumber(lblBackColor->text()).value_or(0);
            editor.lOldForeColour = ProjectionColour::fromQColor(lblTest->palette().color(QPalette::WindowText));
            editor.sOldFont = txtFont->text();
            editor.iOldFontSize = wholePart(txtFontSize->text());
        });
        step([&] {
            if (rs.eof())
                datPrimaryRS->updateControls();
        });
        // Leaving the entry for the new record stores nothing of it.
        for (QLineEdit *box : browseBoxes())
            datPrimaryRS->setDataChanged(box, false);
        step([&] {
            rs.addNew();
            if (tab == 3) {
                txtLiturgyCover->hide();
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

    step([&] { chkOutline->setChecked(settingsState().outlineOn); });
    step([&] {
        lblBackColor->setText(QString::number(displaySettings().defBackColour));
        const QColor back = EntryList::colourFromNumber(displaySettings().defBackColour);
        for (QWidget *w : std::initializer_list<QWidget *>{lblTest, lblTest2, Picture1})
            WidgetColour::setBack(w, back);
    });
    step([&] {
        const QColor fore = EntryList::colourFromNumber(displaySettings().defForeColour);
        WidgetColour::setFore(lblTest, fore);
        WidgetColour::setFore(lblTest2, fore);
        lblForeColor->setText(QString::number(displaySettings().defForeColour));
    });
    step([&] {
        QFont f = lblTest->font();
        f.setFamily(displaySettings().defFont);
        lblTest->setFont(f);
    });
    step([&] {
        switch (tab) {
        case 0:
            txtTitle->setText(QStringLiteral("Title goes here"));
            txtSequence->setText(QStringLiteral("1"));
            break;
        case 1:
            txtTitle->setText(QStringLiteral("Title automatically goes here - just click Update"));
            break;
        case 3:
            txtTitle->setText(QStringLiteral("Title goes here"));
            break;
        default:
            break;
        }
    });
    step([&] {
        lblTest2->setText(txtTitle->text());
        txtView->setText(QStringLiteral("1"));
    });
    step([&] {
        if (rs.hasCurrent())
            rs.setValue(QStringLiteral("Songbook"), 0);
    });
    step([&] { txtAuthor->setText(QString()); });
    step([&] { m_host.setCategoriesTip(QStringLiteral("You must UPDATE first before adding categories.")); });
    if (tab != 1) {
        step([&] {
            txtTitle->setFocus();
            selectStart(txtTitle, 99);
        });
    }
    switch (tab) {
    case 1:
        for (int t : {0, 2, 3})
            SSTab1->setTabEnabled(t, false);
        cmdUpdate->setEnabled(false);
        step([&] { m_biblePanel->focusReference(); });
        break;
    case 0:
        for (int t : {1, 2, 3})
            SSTab1->setTabEnabled(t, false);
        VScroll1->setEnabled(true);
        VScroll1->setValue(0);
        DoEnable();
        break;
    case 2:
        for (int t : {1, 0, 3})
            SSTab1->setTabEnabled(t, false);
        break;
    case 3:
        for (int t : {1, 2, 0})
            SSTab1->setTabEnabled(t, false);
        DoEnable();
        break;
    default:
        break;
    }
}

// ---- Update --------------------------------------------------------------------

void EditorPanel::cmdUpdate_Click()
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    const int tab = SSTab1->currentIndex();
    int firstVerse = 0;
    QString endText;
    editor.bEditing = false;

    try {
        if (tab == 1) {
            txtTitle->setText(txtBCV->text());
            if (txtBCV->text() != txtBCV2->text())
                txtTitle->setText(EntryFields::passageTitle(txtBCV->text(), txtBCV2->text()));
            if (editor.bAdding) {
                if (txtFont->text().isEmpty())
                    txtFont->setText(displaySettings().defFont);
                firstVerse = wholePart(txtRef->text());
                endText = txtBCV2->text();
                bibleState().startRef = wholePart(txtRef->text());
                bibleState().endRef = wholePart(txtBibleEndRef->text());
            }
        }
        if (tab == 3)
            lblTest2->setText(txtTitle->text());
        if (txtTitle->text().isEmpty()) {
            MsgBox(QStringLiteral("Cannot have an empty title"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        if ((rs.hasCurrent() || rs.editMode() != jet::Recordset::EditNone)
            && rs.value(QStringLiteral("Author")).isNull()) {
            if (rs.editMode() == jet::Recordset::EditNone)
                rs.edit();
            rs.setValue(QStringLiteral("Author"), QString());
        }
        if (editor.bAdding && txtSequence->text() == QLatin1String("1"))
            txtSequence->setText(EntryFields::defaultSequence(filledBoxes()));
        // Liturgy text typed but not yet left is the text stored.
        if (tab == 3 && BoxText::text(txtVerse[1]) != BoxText::text(txtLiturgy))
            BoxText::set(txtVerse[1], BoxText::text(txtLiturgy));

        if (tab == 2) {
            if (rs.editMode() == jet::Recordset::EditNone)
                rs.edit();
            rs.setValue(QStringLiteral("TimedSlides"), presentationState().timedSlides ? -1 : 0);
            const auto [start, end] = presentationPanel->rangeBoxes();
            rs.setValue(QStringLiteral("StartSlide"), wholePart(start->text()));
            rs.setValue(QStringLiteral("EndSlide"), wholePart(end->text()));
        }
        // A duplicate passage is stored under its title with "(Dup)" added,
        // a few times at most.
        for (int tries = 0;; ++tries) {
            try {
                datPrimaryRS->updateRecord();
                break;
            } catch (const jet::Error &e) {
                if (e.number() != jet::ErrorNumber::DataControlDuplicate || tab != 1
                    || tries >= EntryFields::kMaxDupRetries)
                    throw;
                txtTitle->setText(txtTitle->text() + QStringLiteral("(Dup)"));
            }
        }
        if (tab == 2)
            presentationPanel->setPreviewEnabled(true);
    } catch (const jet::Error &e) {
        if (e.number() != jet::ErrorNumber::DataControlDuplicate) {
            // The database refused the entry: it stays as typed, in the edit.
            MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        datPrimaryRS->setDataChanged(txtTitle, true);
        if (tab == 0) {
            MsgBox(QStringLiteral("This is duplicate entry where AUTHOR and TITLE are the same as one already "
                                  "present."),
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        MsgBox(QStringLiteral("This is duplicate entry where the TITLE is the same as one already present."),
               MsgButtons::OK, MsgIcon::Exclamation);
        txtTitle->setFocus();
        selectStart(txtTitle, 100);
        cmdUpdate->setEnabled(false);
        editor.bDupRefused = true;
        return;
    }

    // Stored: the list shows the entry as stored.
    step([&] {
        if (rs.recordCount() == 1 && editor.bAdding) {
            datPrimaryRS->refresh();
            txtRef->setText(QString::number(firstVerse));
            txtBCV2->setText(endText);
        }
    });
    if (editor.bAdding) {
        step([&] {
            // The preview shows the new entry in text region 1.
            txtView->setText(QStringLiteral("1"));
            ViewPos();
            if (viewRegions().justify.size() > 1)
                lblTest2->setAlignment(PreviewGeometry::alignment(viewRegions().justify[1]) | Qt::AlignVCenter);
        });
    }
    editor.bAdding = false;
    step([&] { m_host.repaintList(); });
    step([&] { m_host.setListCaption(EntryFields::captionWithCount(m_host.listCaption(), rs.recordCount())); });
    step([&] { rs.setBookmark(rs.lastModified()); });
    bibleState().startRef = wholePart(txtRef->text());
    bibleState().endRef = wholePart(txtBibleEndRef->text());
    step([&] {
        if (wholePart(txtRef->text()) != 0 && bibleState().loaded && rs.hasCurrent()) {
            const int end = rs.value(QStringLiteral("BibleEndRef")).toInt();
            if (m_biblePanel->bibleModel()->tree().contains(end)) {
                bibleState().endText = m_biblePanel->bibleModel()->tree().text(end);
                txtBCV2->setText(bibleState().endText);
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
        SSTab1->setTabEnabled(t, true);
}

// ---- Cancel --------------------------------------------------------------------

void EditorPanel::cmdCancel_Click()
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    editor.bEditing = false;
    // After an add the list goes back to the entry the operator came from.
    if (!editor.bAdding)
        step([&] { editor.lReturnRef = currentRef(datPrimaryRS); });

    if (SSTab1->currentIndex() == 1) {
        step([&] {
            const BibleTreeIndex start = wholePart(txtRef->text());
            BibleTreeIndex last = start - 1;
            while (m_biblePanel->bibleModel()->tree().contains(last + 1)
                   && m_biblePanel->bibleModel()->tree().foreColor(last + 1) == BibleTree::kRed)
                ++last;
            if (last >= start)
                m_biblePanel->bibleModel()->setForeColor(start, last, BibleTree::kBlack);
        });
    }
    step([&] {
        if (rs.editMode() != jet::Recordset::EditNone)
            rs.cancelUpdate();
        datPrimaryRS->updateControls();
    });
    if (editor.bAdding) {
        step([&] {
            lblBackColor->setText(QString::number(editor.lOldBackColour));
            const QColor back = EntryList::colourFromNumber(editor.lOldBackColour);
            for (QWidget *w : std::initializer_list<QWidget *>{lblTest, lblTest2, Picture1})
                WidgetColour::setBack(w, back);
        });
        step([&] { lblTest2->setText(txtTitle->text()); });
        step([&] {
            const QColor fore = EntryList::colourFromNumber(editor.lOldForeColour);
            WidgetColour::setFore(lblTest, fore);
            WidgetColour::setFore(lblTest2, fore);
            lblForeColor->setText(QString::number(editor.lOldForeColour));
        });
        step([&] {
            QFont f = lblTest->font();
            f.setFamily(editor.sOldFont);
            lblTest->setFont(f);
            if (txtFont->text() != editor.sOldFont)
                txtFont->setText(editor.sOldFont);
            const int i = lstFonts->findText(editor.sOldFont);
            if (i >= 0)
                lstFonts->setCurrentIndex(i);
        });
        step([&] {
            const QString size = QString::number(editor.iOldFontSize);
            if (txtFontSize->text() != size)
                txtFontSize->setText(size);
        });
        // The look shown again is the one the entry had: nothing to store.
        for (QWidget *w : std::initializer_list<QWidget *>{lblBackColor, lblForeColor, txtFont, txtFontSize})
            datPrimaryRS->setDataChanged(w, false);
    }
    if (SSTab1->currentIndex() == 1) {
        step([&] {
            txtBCV->setText(editorState().oldBCV);
            txtBCV2->setText(editorState().oldBCV2);
            const int first = wholePart(txtRef->text());
            if (first != 0)
                txtScripture->setPlainText(EntryFields::layoutPassage(m_biblePanel->bibleModel()->tree().tag(first)));
            m_biblePanel->setLastNode(first);
        });
        step([&] { datPrimaryRS->refresh(); });
    }
    if (editor.bAdding) {
        if (SSTab1->currentIndex() == 2) {
            // The presentation the add stored goes again, with its plan rows.
            step([&] {
                if (rs.hasCurrent()) {
                    const qint64 ref = rs.value(QStringLiteral("Ref")).toLongLong();
                    const QString file = rs.value(QStringLiteral("PowerPointFile")).toString();
                    EntryDelete::deleteEntries(*gDb, {ref});
                    presentationPanel->removePresentationSlides(file);
                }
            });
            presentationPanel->setPreviewEnabled(true);
        }
        // The add is over before the list is read again: the record change
        // of the refresh must not give the entry it lands on a new entry's look.
        editor.bAdding = false;
        step([&] { datPrimaryRS->refresh(); });
    }
    SetCancel_Update();
    m_host.greyList(false);
    SetOtherButtons(true);
    if (rs.eof() && !rs.hasCurrent()) {
        mnuEdit->menuAction()->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{cmdEdit, cmdBack, cmdFore})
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
            SSTab1->setCurrentIndex(tabNow);
        });
    }
    if (SSTab1->currentIndex() == 1) {
        step([&] {
            const int first = wholePart(txtRef->text());
            if (m_biblePanel->bibleModel()->tree().contains(first))
                m_biblePanel->setCurrentNode(first);
        });
        step([&] { m_biblePanel->Red(); });
        step([&] { m_host.selectedTab(); });
    }
    for (int t = 0; t <= 3; ++t)
        SSTab1->setTabEnabled(t, true);
    step([&] {
        if (SSTab1->currentIndex() == 3 && rs.hasCurrent() && !EntryList::isTrue(rs.value(QStringLiteral("Liturgy"))))
            txtLiturgyCover->show();
    });
    editor.bDupRefused = false;
    step([&] {
        if (rs.isOpen())
            rs.findFirst(QStringLiteral("C.Ref=?"), {editor.lReturnRef});
    });
}

