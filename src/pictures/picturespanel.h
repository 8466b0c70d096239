#pragma once
// The main window's side of the background pictures: the Pictures button
// opens the pictures dialog, and the dialog's Set and Clear change the
// current entry's picture, view and look through this panel. The entry
// header's look controls stay the header's; the panel is handed them.
#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>

class DataControl;
class QPushButton;
class QTableView;
class QWidget;

class PicturesPanel : public QObject
{
    Q_OBJECT
public:
    // The entry's picture, view and colours where the editor shows them
    // (its bound values and the look's preview), which the pictures dialog
    // reads and its Set and Clear change; see the calls of the same names
    // below.
    class EntryPictureView
    {
    public:
        virtual ~EntryPictureView() = default;
        // The Pictures button captioned, and pressed through `click`.
        virtual void setUpPicturesButton(const std::function<void()> &click) = 0;
        virtual QString entryPicture() const = 0;
        virtual void setEntryPictureKey(const QString &key) = 0;
        virtual QString entryViewText() const = 0;
        virtual QString entryForeColourText() const = 0;
        virtual void setEntryBackColour(int colour) = 0;
        virtual int previewBackColour() const = 0;
        virtual void placePreviewRegion(int v) = 0;
        virtual void alignPreview(int v) = 0;
        virtual void setEntryPicture(const QString &key) = 0;
        virtual void setEntryView(int v, bool withPicture) = 0;
        virtual void clearEntryPicture() = 0;
    };
    // What the panel asks of the window around it.
    struct Host {
        QWidget *window = nullptr;
        DataControl *list = nullptr;
        QTableView *grid = nullptr;
        QPushButton *display = nullptr;
        // Set on the Bible tab: Edit off and, with a Bible loaded, the
        // passage stored.
        std::function<void()> passageSet;
    };

    PicturesPanel(Host host, EntryPictureView &look, QObject *parent = nullptr);
    ~PicturesPanel() override;

    // Captions the Pictures button and connects it.
    void setUp();

    // The Pictures button opens the pictures dialog.
    void cmdPicture_Click();

    // --- What the pictures dialog reads and changes ---
    QPoint windowPos() const;
    QString entryPicture() const;
    void setEntryPictureKey(const QString &key);
    QString entryViewText() const;
    QString entryForeColourText() const;
    void setEntryBackColour(int colour);
    // The preview's background colour.
    int previewBackColour() const;
    // The preview's text region placed by the region of view v.
    void placePreviewRegion(int v);
    // The preview region's alignment from the justify code of view v.
    void alignPreview(int v);
    // Set: the entry gets the picture `key` ("" for none): the bound picture
    // label, the preview picture and the labels' transparency.
    void setEntryPicture(const QString &key);
    // Set: the entry gets view v, placed in the preview; with a picture the
    // entry's text colour becomes the view's.
    void setEntryView(int v, bool withPicture);
    // Clear: the entry loses its picture and gets the default colours, size
    // and view 1.
    void clearEntryPicture();
    // When the operator agrees to `question` + n + ") items in the list?" (n
    // the rows of the list, asked only when there are any), stores `values`
    // on every entry of the list, all or none; the list is read again and
    // stays on the current entry. False when nothing was asked or stored.
    bool applyToAll(const QString &question, const QList<QPair<QString, QVariant>> &values);
    // The list read again from the database, on the same entry as before;
    // the current entry's changed boxes are stored first, as leaving it
    // does.
    void refreshList();
    // After Set: on the Bible tab the passage is stored.
    void afterSet();

private:
    Host m_host;
    EntryPictureView &m_look;
};

// The main window's pictures panel; null while there is none.
PicturesPanel *picturesPanel();
