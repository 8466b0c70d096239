#pragma once
// The main window's search: the search box with Clear and "Only Search
// Favourites", the quick find and the delayed full search, the marking of
// the text found in the entry's boxes, and the favourite and attention
// commands of the current entry. It owns these controls, the search's
// delay (Timer1) and its state; the main window, the list, the editor and
// the live keys reach them only through the calls below.
#include <QObject>
#include <QRect>

#include <array>
#include <functional>

namespace jet {
class SqlParams;
}
class DataControl;
class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

class SearchPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // An entry is held for Update or Cancel.
        std::function<bool()> entryHeld;
        // The entry list takes the keyboard; moves to a row (the grid's
        // column kept); pages as the grid's page keys do.
        std::function<void()> focusList;
        std::function<void(int row)> listTo;
        std::function<void(int keyCode, int shift)> listPageKeys;
        // The list shows another kind of rows than the favourites.
        std::function<void()> leaveFavourites;
        // The title column's caption.
        std::function<void(const QString &)> setListCaption;
        // Lists the service plan (Show Plan), all entries (Show All), or
        // those needing attention.
        std::function<void()> showPlan;
        std::function<void()> showAll;
        std::function<void()> showAttention;
        // The keys come back from the projection to the main window.
        std::function<void()> leaveLive;
        // A running show's watch stops: the main window has the keys.
        std::function<void()> stopShowWatch;
        // "\" typed: the Bible verse of the current passage.
        std::function<void()> bibleVerse;
        // Display becomes the default button again.
        std::function<void()> displayDefault;
        // The entry's boxes select what was found in them (`text`);
        // `highlighted` tells and becomes whether anything is marked.
        std::function<void(const QString &text, bool &highlighted)> markFound;
        // The current entry's title as its box shows it.
        std::function<QString()> entryTitle;
        // What is out of date in the window painted at once, in one pass
        // (after a quick find's move: the list, the entry's boxes and
        // their scroll bars).
        std::function<void()> paintNow;
    };
    // What the panel is handed at set-up: the main list, the Edit menu and
    // the commands of the list's menus that run the favourite and
    // attention handlers.
    struct Links {
        DataControl *entries = nullptr;
        QMenu *editMenu = nullptr;
        QAction *clearAttention = nullptr;
        QAction *popupAddFavourite = nullptr;
        QAction *popupRemoveFavourite = nullptr;
        QAction *popupCancel = nullptr;
    };

    explicit SearchPanel(QObject *parent = nullptr);

    // The Search frame with its box and "Only Search Favourites" on
    // `parent`.
    void buildSearchBox(QWidget *parent);
    // Builds Clear and the favourite commands (in the Edit menu before
    // "Clear Attention") and connects the box, the delay and the commands
    // to their handlers.
    void setUp(Host host, const Links &links);

    // --- What the list, the plan, the editor and the live keys ask ---
    // The search box emptied (its change ends the search under way).
    void clearSearch();
    // The search box takes the keyboard.
    void focusSearch();
    // A character typed into the list goes on in the search box; 8 is a
    // back space.
    void typeToSearch(int charCode);
    // The search box, where the keys go when the main window takes them
    // back.
    QWidget *searchBox() const;
    // Where the Search frame stands on the window.
    QRect searchFrameGeometry() const;
    // The delayed search stopped; whether one waits.
    void stopSearchDelay();
    bool searchWaiting() const;
    // "Only Search Favourites".
    bool favouritesOnly() const;
    void setFavouritesOnly(bool on);
    // The search box, "Only Search Favourites" and the favourite commands
    // on or off (an entry held for Update or Cancel switches them off).
    void enableSearch(bool on);
    // The search box drawn in the general font's face.
    void setGeneralFontFace(const QString &face);
    // Runs a change of the search box made while the window was not yet
    // active, once it is, after the activation.
    void runSearchChangedInactive();
    // Marks the text searched for in the current entry's boxes; whether a
    // search's text is being marked in the entries the list moves to.
    void FindText();
    bool searchMarked() const { return search.bSearchHighlight; }

signals:
    // The search box's text changed to `text` (a quick find may move the
    // list).
    void searchEdited(const QString &text);

private:
    // Handlers of the search box, the delay and the commands.
    void txtSearch_Change();
    void Timer1_Timer();
    void DoSearch();
    // The full search's rows read during its wait (see readAheadDelayMs).
    void readAhead();
    QString searchSource(const QString &searchText, jet::SqlParams &params) const;
    // keyCode and shift as the grid's handlers take them; true when the
    // key was used up here.
    bool txtSearch_KeyDown(int keyCode, int shift);
    void txtSearch_KeyPress(int keyAscii);
    void txtSearch_GotFocus();
    void cmdClear_Click();
    void chkSongBook_Click();
    void mnuAddToSongBook_Click();
    void mnuRemoveFromSongBook_Click();
    void MnuClearAttention_Click();
    void popAddToSongBook_Click() { mnuAddToSongBook_Click(); }
    void popRemoveFromSongbook_Click() { mnuRemoveFromSongBook_Click(); }
    void popCancel_Click() {}
    // Sets or clears the favourite flag of the current entry and, when the
    // operator agrees, of the whole list.
    void setFavourite(bool on);
    bool searchBoxEvent(bool &inFocus, QEvent *event);

    struct SearchState {
        // The text of the last delayed search, every "'" doubled.
        QString sSearchText;
        // The search box's text changed while the window was not yet
        // active (keys typed right after start-up can come before the
        // activation): runSearchChangedInactive() runs that change.
        bool bSearchChangedInactive = false;
        // The search's text is marked in the entries the list moves to.
        bool bSearchHighlight = false;
    };
    SearchState search;

    Host m_host;
    DataControl *m_entries = nullptr;
    QAction *m_clearAttention = nullptr;

    QGroupBox *FrameSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QCheckBox *chkSongBook = nullptr;
    QPushButton *cmdClear = nullptr;
    QTimer *Timer1 = nullptr;
    // Starts the read ahead of the full search's rows once the keystroke
    // that armed Timer1 has been answered.
    QTimer *m_readAhead = nullptr;
    QAction *mnuAddToSongBook = nullptr;
    QAction *mnuRemoveFromSongBook = nullptr;
};
