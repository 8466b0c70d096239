#pragma once
// The main window's entry editor: browsing and editing the current entry
// (Edit, Add, Update and Cancel and the window's two states), deleting it,
// its look (colours, font, size, outline), the preview of that look, the
// verse panel's scrolling, the entry boxes' own key and focus handling, the
// clipboard commands, and what a new current entry shows of its look, tab
// and commands. It builds and owns the entry's boxes, the verse panel, the
// Liturgy tab and the commands; it reaches the rest of the window through
// its Host.
#include "bible/biblepanel.h"
#include "editor/entryfields.h"
#include "pictures/picturespanel.h"
#include "projection/projectionhost.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <utility>
#include <optional>

class DataControl;
class FilterPanel;
class PresentationPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class QWidget;
class PauseKeyFilter;

class EditorPanel : public QObject, public PicturesPanel::EntryPictureView, public BiblePanel::EntryPassageView
{
    Q_OBJECT
public:
    // The parts of the window the editor works on without owning them: the
    // tabs, the entries' data control, the Bible and presentation panels,
    // the Edit menu (shared with the list, the search and the reports) and
    // the items of the list's that act on the entry.
    struct Controls {
        QWidget *window = nullptr;
        QTabWidget *SSTab1 = nullptr;
        DataControl *datPrimaryRS = nullptr;
        BiblePanel *biblePanel = nullptr;
        PresentationPanel *presentationPanel = nullptr;
        // Its categories frame is laid out with the header.
        FilterPanel *filterPanel = nullptr;
        QMenu *mnuEdit = nullptr;
        QAction *mnuDeleteSong = nullptr, *popcopyToClipboard = nullptr;
    };

    // What the editor asks of the rest of the window; the window sets each.
    struct Host {
        // The list greyed and closed to input during an add or edit, or
        // given back.
        std::function<void(bool grey)> greyList;
        std::function<void()> focusList;
        std::function<void()> repaintList;
        // Display as the default button, or not.
        std::function<void(bool on)> displayDefault;
        // The commands of the list, the search, the plan, the filter and
        // the pictures that would move away from the entry, on or off.
        std::function<void(bool on)> otherCommandsEnabled;
        // The list's commands on the current entry (its categories, the
        // pop-up menu's plan and favourite items, Display), on or off.
        std::function<void(bool on)> entryCommandsEnabled;
        // The Categories item of the View menu, on or off.
        std::function<void(bool on)> categoriesEnabled;
        // The list is empty: the commands on an entry are switched off.
        std::function<void()> noEntryCommandsOff;
        // The keys belong to the projection (LIVE shown).
        std::function<bool()> live;
        // The list's title column caption.
        std::function<QString()> listCaption;
        std::function<void(const QString &)> setListCaption;
        // The current tab's entries listed again; every entry listed.
        std::function<void()> selectedTab;
        std::function<void()> showAll;
        // Entries were deleted: the plan is renumbered (and shown when
        // planned entries went while it was not).
        std::function<void(bool planShown, bool plannedDeleted)> planRowsDeleted;
        // The projection gives the keys back (a running show).
        std::function<void()> leaveLive;
        // The entry's categories list's tip.
        std::function<void(const QString &tip)> setCategoriesTip;
        // Whether the current entry's picture waits to be loaded; asking
        // takes the wait away.
        std::function<bool()> takePreviewPending;
        // The current entry's picture waits to be loaded.
        std::function<void()> markPreviewPending;
    };

    explicit EditorPanel(QObject *parent = nullptr);
    ~EditorPanel() override;

    // The controls built where the window places them, in the window's
    // order of building (which is the keyboard's order): the Songs tab's
    // page, the Liturgy tab's page, the header's boxes, the look's frame,
    // the bound values that are not shown, the commands under the tabs and
    // their items on the Edit menu.
    void buildVersePanel(QWidget *page);
    void buildLiturgy(QWidget *page);
    void buildHeader(QWidget *header);
    void buildLook(QWidget *header);
    void buildHiddenBoxes(QWidget *header);
    void buildCommands(QWidget *parent);
    void buildEditItems(QMenu *edit);

    // Takes the window's parts it works on and its Host, and connects the
    // commands, the boxes and the Edit menu's items to their handlers.
    void setUp(const Controls &controls, Host host);

    // How the operator picks a colour (0xBBGGRR); nothing for Cancel
    // (tests replace it).
    static std::function<std::optional<int>(int start)> chooseColour;
    // Asks for a presentation and stores it as a new entry (Add on the
    // PowerPoint tab); while it is unset no presentation is added.
    std::function<void()> loadPowerPointHook;

    // --- The editor's state, as the rest of the window asks for it ---
    bool adding() const { return editor.bAdding; }
    bool editing() const { return editor.bEditing; }
    // A change typed while browsing holds the window on the entry.
    bool browseChange() const { return editor.bBrowseChange; }
    // Whether the entry is held for Update or Cancel: added, edited, or
    // holding a change typed while browsing.
    bool entryHeld() const { return editor.bAdding || editor.bEditing || editor.bBrowseChange; }
    // The first verse of a passage being added.
    int addedPassageStart() const { return editor.lAddBibleRef; }
    // The edit is over without Update or Cancel (the list has moved away
    // from it).
    void endEdit() { editor.bEditing = false; }
    // An add of a presentation has found nothing to add.
    void abandonAdd();

    // The boxes left open while browsing (comments, key, music, sequence).
    std::array<QLineEdit *, 4> browseBoxes() const;
    // The title's search key; leaves it in `sTitle` too.
    QString doTitleX(QString &sTitle);

    // --- The two states of the window ---
    void SetEdit_Add();
    void SetCancel_Update();
    // A change typed into a box left open while browsing: Update and Cancel
    // become the way out, Edit and Add wait.
    void offerUpdateCancel();
    // A change typed into one of them while browsing: the list, the other
    // entry tabs and everything that would move away from the entry are
    // switched off, so only Update and Cancel lead out. Nothing is unlocked.
    void holdBrowseChange();
    // Gives the list and the rest back once the change is stored or gone.
    void releaseBrowseChange();
    void SetOtherButtons(bool state);
    void DoEnable();
    void DoNotEnable();

    // --- Commands ---
    void cmdEdit_Click();
    void cmdAdd_Click();
    // Saves the current entry with its boxes as they are.
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void mnuEdit_Click();
    void LoadPowerPoint();
    // Deleting the current entry (and, on request, the rest of the list).
    void mnuDeleteSong_Click();

    // --- The look ---
    void cmdFore_Click();
    void cmdBack_Click();
    void lstFonts_Click();
    void txtFont_Change();
    void TestFontSize();
    void txtFontSize_Change();
    void txtFontSize_GotFocus();
    void txtFontSize_LostFocus();
    void chkOutline_Click();
    // Shows the entry's font in the font list and the look label: a font
    // this system lacks with a stand-in, for the eye only.
    void selectEntryFont();
    // Asks and writes column = value on every listed entry.
    void applyLookToAll(const QString &column, const QVariant &value);

    // --- A new current entry, in the steps of the list's record change ---
    // A new entry's default look.
    void showDefaultLook();
    // The entry's font in the font list and the look labels.
    void showEntryFont(bool current);
    // The entry commands by the list's content (`empty`), and the slide
    // show's buttons by whether the running show is the entry's.
    void enableListCommands(bool empty, bool current);
    // The preview's colours and background picture.
    void showPreviewLook(bool current);
    // The tab of the entry's kind shown (a passage marked in the tree).
    void BibleSong();
    // What the tab shown shows of the entry.
    void showEntryOnTab();
    // The commands by the list, the tab and what the program has, and the
    // verse scroll by the entry's kind.
    void enableEntryCommands(bool empty, bool current);

    // --- The preview and the verse panel ---
    void SetUpViewPosition();
    void ViewPos();
    void Timer3_Timer();
    void VScroll1_Change();

    // --- The entry as the boxes show it, and what the projection changes ---
    // The entry's boxes as the operator has them, with its look.
    ProjectionHost::Entry shownEntry() const;
    // The text of the part box `slot` (0 to 9) and of the passage's box, as
    // the projection takes them.
    QString partBoxText(int slot) const;
    QString passageBoxText() const;
    // The passage's boxes: the start reference, the start's and the end's
    // text.
    struct PassageBoxes {
        QString ref, text, endText;
    };
    PassageBoxes passageBoxes() const;
    // The size box shows `points`.
    void setSizeBox(int points);
    // The entry's text colour (0xBBGGRR) on the look, the preview and its
    // bound value.
    void setTextColour(int colour);
    void setOutlineBox(bool on);
    // The part boxes: every one plain (yellow), `slot`'s marked (green) when
    // it is 0 to 9; the verse panel scrolled to `scroll` when it is not -1.
    void markPartBoxes(int slot, int scroll);
    // The passage's start and end references, each alone, the start's and
    // the end's text, the title made from them and the passage's text, as
    // the projection and the Bible tab set them; the references as numbers
    // and the two ends' texts read back.
    void setPassageRefs(int start, int end);
    void setPassageStart(int ref) override;
    void setPassageEnd(int ref) override;
    void setPassageStartText(const QString &text) override;
    void setPassageEndText(const QString &text) override;
    void setPassageTitle(const QString &title) override;
    void setPassageText(const QString &text) override;
    int passageStart() const override;
    int passageEnd() const override;
    QString passageStartText() const override;
    QString passageEndText() const override;
    // The passage's text with nothing selected, or with `length` characters
    // from `from` selected and the keyboard's focus (a word search's find).
    void clearPassageSelection() override;
    void selectInPassage(int from, int length) override;
    // Before the entry is stored: the passage's start reference follows
    // the last one stored (unless it is 0), and its end is not before its
    // start.
    void settlePassageRefs();
    // Update on as the default button, or off; whether it is on.
    void offerUpdate(bool on);
    bool updateOffered() const;
    // The preview's delay after the list has come to rest, started again or
    // stopped.
    void restartPreviewDelay();
    void stopPreviewDelay();
    // The preview's delay held back while something runs first: stopped,
    // and whether its tick was waiting; let go, a tick that waited is
    // started again.
    bool holdPreview();
    void letGoPreview(bool waited);
    // The preview's picture and text region hidden until it is shown again.
    void hidePreview();
    // The Pictures button on or off.
    void setPictureEnabled(bool on);

    // --- A change of tab (see MainTabs) ---
    // The header's boxes and labels, the look's frame and the other
    // header frames shown, hidden or left as the tab `tab` lays them out.
    void showForTab(int tab);
    // The tips of Add and Edit for the tab `tab` (those it has).
    void showTipsForTab(int tab);
    void setAddEnabled(bool on);
    void setEditEnabled(bool on);
    // The Edit menu's Add.
    void setAddItemEnabled(bool on);
    void setOutlineEnabled(bool on);
    void setFontListEnabled(bool on);
    // The verse panel for a liturgy entry (held at its end) or for the
    // other kinds (free to scroll).
    void holdVersePanel(bool liturgy);
    // The cover over the liturgy box, for an entry of another kind.
    void showLiturgyCover(bool on);
    // An entry being added or edited: Update and Cancel (and the Edit menu)
    // on, Add and Edit off.
    void editModeCommands();
    // Update and Cancel and their items on, or off.
    void setUpdateCancelEnabled(bool on);
    // Add, Edit, Update, Cancel and their items off.
    void commandsOff();
    // Edit and Add on by their own state (a disabled window around them
    // does not count); Edit switched off by its own state.
    bool editAllowed() const;
    bool addAllowed() const;
    bool editSwitchedOff() const;

    // --- What the window's start-up and options ask ---
    void setFontList(const QStringList &families);
    // The general font's face on the entry's text boxes.
    void setGeneralFontFace(const QString &face);
    // The passage's text lies over the author and the display sequence.
    void raisePassageText();
    // The entry's boxes bound to their columns of `data`.
    void bindEntryColumns(DataControl *data);
    // Pause typed into the title, the sequence or a verse box.
    void watchPauseKey(PauseKeyFilter *filter);
    // A search's find `text` selected where it first stands in the verse
    // boxes (the panel scrolled to a find low in it while `highlighted`),
    // the title and the liturgy; `highlighted` becomes true when one is
    // found.
    void markFound(const QString &text, bool &highlighted);

    // --- The entry's picture and view, for the pictures panel ---
    void setUpPicturesButton(const std::function<void()> &click) override;
    QString entryPicture() const override;
    void setEntryPictureKey(const QString &key) override;
    QString entryViewText() const override;
    QString entryForeColourText() const override;
    void setEntryBackColour(int colour) override;
    int previewBackColour() const override;
    void placePreviewRegion(int v) override;
    void alignPreview(int v) override;
    void setEntryPicture(const QString &key) override;
    void setEntryView(int v, bool withPicture) override;
    void clearEntryPicture() override;

    // --- The clipboard ---
    void mnuCopySong_Click();
    void popcopyToClipboard_Click() { mnuCopySong_Click(); }
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();

private:
    // The controls the editor builds and owns, each named after its field:
    // the entry header's boxes (bound to the entry's columns) and their
    // labels, the look and its preview, the bound values with no box
    // shown, the Songs tab's verse panel, the Liturgy tab, the commands,
    // their Edit menu items and the preview's delay. Each has its field's
    // name as its object name.
    struct Widgets {
        QLineEdit *txtTitle = nullptr, *txtKey = nullptr, *txtCopyright = nullptr, *txtBCV = nullptr,
                  *txtMusic = nullptr, *txtBCV2 = nullptr, *txtAuthor = nullptr, *txtFontSize = nullptr,
                  *txtSequence = nullptr, *txtComments = nullptr;
        QPlainTextEdit *txtScripture = nullptr;
        QComboBox *lstFonts = nullptr;
        QGroupBox *FrameDisplay = nullptr;
        QPushButton *cmdFore = nullptr, *cmdBack = nullptr, *cmdPicture = nullptr;
        QCheckBox *chkOutline = nullptr;
        QFrame *Picture1 = nullptr;
        QLabel *Image1 = nullptr, *lblTest = nullptr, *lblTest2 = nullptr;
        QLineEdit *txtRef = nullptr, *txtBibleEndRef = nullptr, *txtFont = nullptr, *txtView = nullptr,
                  *txtTitleX = nullptr;
        QLabel *lblPictureFile = nullptr, *lblForeColor = nullptr, *lblBackColor = nullptr;

        QFrame *Picture2_6 = nullptr;
        std::array<QPlainTextEdit *, 10> txtVerse{};
        // 0 to 9 the verse panel's letters, 10 to 23 the header's labels
        // (those the header has).
        std::array<QLabel *, 24> lblLabels{};
        QScrollBar *VScroll1 = nullptr;
        QPlainTextEdit *txtLiturgy = nullptr, *txtLiturgyCover = nullptr;

        QPushButton *cmdAdd = nullptr, *cmdEdit = nullptr, *cmdUpdate = nullptr, *cmdCancel = nullptr;
        QAction *mnuAdd = nullptr, *mnuEditSong = nullptr, *mnuUpdate = nullptr, *mnuCancel = nullptr;
        // The Edit menu's own items of the editor.
        QAction *mnuCopySong = nullptr, *mnuCut = nullptr, *mnuCopy = nullptr, *mnuPaste = nullptr;
        // The preview's delay after the list has come to rest.
        QTimer *Timer3 = nullptr;
    };
    class BoxEvents;

    // The header's control `control` (a MainTabs::HeaderControl).
    QWidget *headerControl(int control) const;

    void setUpEntryLook();
    void setUpPreview();
    void setUpClipboard();
    void setUpBoxEvents();
    // Which verse boxes hold text (a blank or a line break counts).
    EntryFields::FilledBoxes filledBoxes() const;
    // Reads the list again when apply to all wrote its rows during an edit
    // that has now ended.
    void rereadListIfStale();
    void rereadList();
    bool lookFocus(QObject *o, QEvent *e);
    bool previewTip(QObject *o);

    // State of the window's browse and edit states and of the edit under
    // way.
    struct EditorState {
        bool bAdding = false;
        bool bEditing = false;
        // A change typed while browsing holds the window on the entry until
        // Update or Cancel (see holdBrowseChange()).
        bool bBrowseChange = false;
        int iLastBox = 0;              // the entry box that last lost the focus
        int iLastCaret = 0;            // its caret then
        int lReturnRef = 0;            // the entry Cancel returns to
        int lAddBibleRef = 0;          // first verse of a new passage
        qint64 lOldBackColour = 0;     // the look shown before Add
        qint64 lOldForeColour = 0;
        QString sOldFont;
        int iOldFontSize = 0;
        bool bAddAbandoned = false;    // no presentation entry could be made
        bool bDupRefused = false;      // a duplicate title was refused
    };
    EditorState editor;

    // State of the look's boxes.
    struct LookState {
        bool bFontListFocus = false;
        bool bFontListBusy = false;
        bool bSizeFocus = false;
        bool bOutlineFocus = false;
        short iSizeOnFocus = 0;
        // Rows written to the whole list while an entry was edited: the
        // list is read again once the edit is over.
        bool bListStale = false;
    };
    LookState look;

    Host m_host;
    Controls m_c;
    Widgets ui;
};
