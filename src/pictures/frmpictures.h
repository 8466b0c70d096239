#pragma once
// The pictures dialog ("Background Picture and Display Text Region"): the
// picture folders and the thumbnails of one of them on the left, the
// chosen picture with its text region on the right, and (expanded with
// More) the folder and file commands and the home-page picture below.
// Its controls keep the names the program uses; positions are in twips.
// The commands on the chosen picture and on the collection (Close, Clear,
// the home page, the folder and file commands) are in
// frmpictures_assign.cpp.
//
// Thumbnails are made on worker threads (ThumbnailLoader) and put in the
// grid in folder order as they come, so the window stays usable while a
// folder loads; Cancel (the Close button then) unloads the dialog.
#include "pictures/regioneditor.h"
#include "pictures/thumbnails.h"

#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QVector>

#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

// A label that reports mouse presses, moves and releases in twips of
// itself, with the button as the program's handlers take it (1 left,
// 2 right), and clicks.
class PicturesLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PicturesLabel(QWidget *parent = nullptr) : QLabel(parent) {}
    std::function<void(int button, double x, double y)> mouseDown;
    std::function<void(int button, double x, double y)> mouseMove;
    std::function<void(int button, double x, double y)> mouseUp;
    std::function<void()> click;
    std::function<void()> doubleClick;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

class FrmPictures : public QDialog
{
    Q_OBJECT
public:
    FrmPictures();
    ~FrmPictures() override;

    // The dialog's load (run once when the global instance is created).
    void formLoad();
    void formUnload();

    static constexpr int kCollapsedHeight = 6360;
    static constexpr int kExpandedHeight = 7950;
    // The dialog's height in twips (the collapsed or the expanded one).
    int formHeight() const { return m_expanded ? kExpandedHeight : kCollapsedHeight; }

    // --- Controls -------------------------------------------------------
    QLabel *Label1 = nullptr;
    QLabel *lblLoading = nullptr;
    QLabel *lblRed = nullptr;
    QFrame *PictSlide = nullptr;
    QWidget *Picture1 = nullptr;          // the thumbnails' canvas
    QScrollBar *VScroll1 = nullptr;
    QVector<PicturesLabel *> Image2;      // the thumbnails
    QStringList List1;                    // keys of the thumbnails, in order
    QLabel *lblPics = nullptr;
    QLabel *Label4 = nullptr;
    QListWidget *lstFolders = nullptr;
    QPushButton *cmdSelect = nullptr;     // Load
    QPushButton *cmdCancel = nullptr;     // Close / Cancel
    QPushButton *cmdMore = nullptr;

    QFrame *Picture2 = nullptr;           // the preview frame
    QLabel *Image1 = nullptr;             // the chosen picture
    PicturesLabel *lblText = nullptr;     // the text region
    QLabel *lblFileName = nullptr;
    QString lblFile;                      // key of the chosen picture
    QString lblPicturefileName;           // its full path
    QFrame *FrameOpts = nullptr;
    QRadioButton *OptJustify[2] = {};
    QCheckBox *chkTop = nullptr;
    QPushButton *cmdMax = nullptr;
    QPushButton *cmdColour = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdClose = nullptr;      // Set
    QPushButton *cmdClear = nullptr;

    QPushButton *cmdAddFolder = nullptr;
    QPushButton *cmdRemoveFolder = nullptr;
    QPushButton *cmdDeletePic = nullptr;
    QPushButton *cmdMovePic = nullptr;
    QLabel *lblHomePage = nullptr;
    PicturesLabel *Image3 = nullptr;      // the home-page picture
    QLabel *lblClickToSet = nullptr;
    QPushButton *cmdClearHomePic = nullptr;

    // --- Variables ------------------------------------------------------
    int Totalfiles = 0;
    int iHpos = 0;
    int lVpos = 3;
    int iSelected = 0;
    int iSelectedView = 0;
    bool bDoingCancel = false;
    bool bPictureSized = false;
    bool bInImage2Click = false;
    int lTempColour = 0;
    QString sCurrentFolder;
    bool bPicturesLoaded = false;
    int lScreenPixelHeight = 0;
    int lScreenPixelWidth = 0;
    int iFileNameStart = 0;

    // The region shown by lblText, in preview twips.
    RegionEditor region;

    // --- Folders and thumbnails ------------------------------------------
    void LoadFolders();
    void lstFolders_Click();
    // The activation: runs at every showing and from Load. When the
    // folder's thumbnails are to be made it starts that and returns; the
    // rest of the activation follows when the last one is in.
    void Form_Activate();
    bool isLoading() const { return m_loading; }
    // Makes thumbnail `index` from `thumb` for the picture at `path`;
    // false (nothing made) when the path has no picture extension.
    bool loadThumb(const QString &path, int &index, const Thumbnail &thumb);
    void VScroll1_Change();

    // --- The region editor ------------------------------------------------
    void Image2_MouseDown(int index);
    void Image2_Click(int index);
    void lblText_MouseDown(int button, double x, double y);
    void lblText_MouseMove(int button, double x, double y);
    void lblText_MouseUp();
    void cmdMax_Click();
    void cmdMore_Click();
    void OptJustify_Click(int index);
    void chkTop_Click();
    void cmdColour_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void UpdateViews();

    // --- Assigning pictures and the home page ----------------------------
    void cmdClose_Click();                // Set
    void cmdClear_Click();
    void cmdSelect_Click();               // Load
    void Image3_Click();
    void cmdClearHomePic_Click();

    // --- Folders and files ------------------------------------------------
    void cmdAddFolder_Click();
    void cmdRemoveFolder_Click();
    void cmdDeletePic_Click();
    void cmdMovePic_Click();

    // Test hooks: the colour dialog (the chosen colour, or empty for
    // Cancel) and the showing of the dialog from the Pictures button
    // (modal; returns when the dialog is hidden or unloaded).
    static std::function<std::optional<int>(int start)> chooseColour;
    static std::function<void(FrmPictures *)> showModal;

signals:
    // The folder's thumbnails are all in (or the loading found none).
    void loadingFinished();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void build();
    void placeRegionLabel();
    void setRegionColour(int colour);
    void setPictureSized(bool on);
    void thumbnailReady(int index, const Thumbnail &thumb);
    void placeReadyThumbnails();
    void finishActivation();
    void removeThumbnails();
    void showPreviewPicture(const QString &path);
    void setExpanded(bool expanded);
    void noPictureState();

    bool m_expanded = false;
    bool m_loading = false;
    bool m_foundEntryPicture = false;
    QString m_entryKey;                   // K: the entry's picture while loading
    QStringList m_loadPaths;              // full paths, in List1 order
    QStringList m_thumbKeys;              // the key of each thumbnail
    bool m_placing = false;
    int m_nextToPlace = 0;
    QMap<int, Thumbnail> m_waiting;
    QVector<QPixmap> m_thumbPixmaps;
    ThumbnailLoader *m_loader = nullptr;
};

// The one pictures dialog: loads it when needed.
FrmPictures *frmPictures();
bool frmPicturesLoaded();
void unloadFrmPictures();
