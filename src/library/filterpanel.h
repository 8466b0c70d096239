#pragma once
// The main window's filter and categories: the Categories frame (the
// current entry's categories over Edit Categories), the Filter frame (Keys,
// Categories, Authors and View Filter), the Filtered button over the list,
// and the commands that open the filter dialog and the category editor.
// It owns these controls; the main window, the list and the editor reach
// them only through the calls below.
#include <QObject>
#include <QVariant>

#include <functional>

class DataControl;
class QAction;
class QCheckBox;
class QGroupBox;
class QListView;
class QMenu;
class QPushButton;
class QWidget;

class FilterPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The entry list takes the keyboard.
        std::function<void()> focusList;
        // The keys come back from the projection to the main window
        // (a running show's watch stops with it).
        std::function<void()> leaveLive;
        // The search box emptied and its delayed search stopped.
        std::function<void()> clearSearch;
        // The list shows another kind of rows than the favourites.
        std::function<void()> leaveFavourites;
        // The title column's caption.
        std::function<void(const QString &)> setListCaption;
        // The entry's categories were stored from the category editor.
        std::function<void()> categoriesStored;
        // An entry being added or edited is stored (Update, as pressed).
        std::function<void()> storeHeldEntry;
    };
    // What the panel is handed at set-up: the main list, the current
    // entry's categories, the Edit menu and the commands of the menus
    // that open the filter and the category editor.
    struct Links {
        DataControl *entries = nullptr;
        DataControl *categories = nullptr;
        QMenu *editMenu = nullptr;
        QAction *viewFilter = nullptr;
        QAction *popupFilter = nullptr;
        QAction *viewCategories = nullptr;
        QAction *popupCategories = nullptr;
    };

    explicit FilterPanel(QObject *parent = nullptr);

    // The Categories frame and its list in the entry header `header`.
    void buildCategoryFrame(QWidget *header);
    // Edit Categories and View Filter, after the list's own buttons in the
    // tab order.
    void buildViewButtons(QWidget *parent);
    // Builds the Filter frame and Filtered, adds Edit Categories to the Edit
    // menu and connects the controls and the commands to their handlers.
    void setUp(Host host, const Links &links);

    // --- What the list, the editor and the tabs ask ---
    // View Filter and Edit Categories on or off (the list has an entry).
    void setEntryCommandsEnabled(bool on);
    // Edit Categories alone on or off.
    void setCategoryEditEnabled(bool on);
    // Everything of the panel that leads away from the entry on or off
    // (an entry held for Update or Cancel switches it off); Filtered comes
    // back only while one of the filter's boxes is ticked.
    void enableCommands(bool state);
    // The hint of the entry's category list.
    void setCategoriesTip(const QString &tip);
    // The Categories frame, which the tab layout shows, hides and moves.
    QWidget *categoriesFrame() const;
    // The category the entry's list stands on (its first when none is
    // chosen); empty without one.
    QString currentCategory() const;
    // The entry's categories read again.
    void refreshCategories();
    // The categories of the entry numbered `ref` listed.
    void showEntryCategories(const QVariant &ref);
    // The category list at its height above Edit Categories.
    void fitCategoryList();
    // The category list drawn in the general font's face.
    void setGeneralFontFace(const QString &face);

private:
    // Handlers of the panel's controls and commands.
    void cmdViewFilter_Click();
    void cmdViewFilter_GotFocus();
    void mnuFilter_Click();
    void popEditFilter_Click();
    void cmdViewCats_Click();
    void cmdViewCats_GotFocus();
    void mnuCategories_Click();
    void mnuEditCategories_Click();
    void popEditCategories_Click();
    void chkFilterBox_Click();
    void cmdFiltered_Click();
    // The two dialogs, opened over the main window.
    void openFilterDialog();
    void openCategoryEditor();
    bool anyFilterBoxTicked() const;

    Host m_host;
    DataControl *m_entries = nullptr;
    DataControl *m_categories = nullptr;

    QGroupBox *frameCat = nullptr;
    QListView *DBList1 = nullptr;
    QPushButton *cmdViewCats = nullptr;
    QPushButton *cmdViewFilter = nullptr;
    QGroupBox *frameFilter = nullptr;
    QCheckBox *chkKey = nullptr;
    QCheckBox *chkCat = nullptr;
    QCheckBox *chkAuthors = nullptr;
    QPushButton *cmdFiltered = nullptr;
    QAction *mnuEditCategories = nullptr;
};
