#include "pictures/frmpictures.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/picturespanel.h"
#include "pictures/picturefiles.h"
#include "pictures/picturepath.h"
#include "pictures/thumbnailgrid.h"
#include "pictures/viewregions.h"
#include "pictures/viewstable.h"
#include "platform/busycursor.h"
#include "platform/dbmessage.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "presentation/presentationstate.h"
#include "presentation/runningpresentation.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

void doEvents()
{
    QCoreApplication::processEvents();
}

int buttonOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

const QString kInstruction = QStringLiteral("This is the position for the displayed text.\r\n"
                                            "Use Mouse with left button to move.\r\n"
                                            "Use Mouse with right button to re-size.");
const QString kCloseTip = QStringLiteral("Close without selecting a picture.");
// The arrows of the More/Less button.
const QString kDownArrow = QString(QChar(0x2193));
const QString kUpArrow = QString(QChar(0x2191));

int justifyOf(int v)
{
    return v >= 0 && v < viewRegions().justify.size() ? viewRegions().justify.at(v) : 0;
}

// The key lies in `folder`: it starts with the folder's name and a
// backslash.
bool inFolder(const QString &key, const QString &folder)
{
    return key.startsWith(folder + QLatin1Char('\\'), Qt::CaseInsensitive);
}

QString fileNameOf(const QString &key)
{
    const qsizetype slash = key.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? key : key.mid(slash + 1);
}

} // namespace

// ---- PicturesLabel ----------------------------------------------------------

void PicturesLabel::mousePressEvent(QMouseEvent *e)
{
    if (mouseDown)
        mouseDown(buttonOf(e->button()), Twips::fromPixelsX(e->position().x()), Twips::fromPixelsY(e->position().y()));
    e->accept();
}

void PicturesLabel::mouseMoveEvent(QMouseEvent *e)
{
    if (mouseMove)
        mouseMove(buttonOf(e->buttons()), Twips::fromPixelsX(e->position().x()), Twips::fromPixelsY(e->position().y()));
    e->accept();
}

void PicturesLabel::mouseReleaseEvent(QMouseEvent *e)
{
    const bool inside = rect().contains(e->position().toPoint());
    if (mouseUp)
        mouseUp(buttonOf(e->button()), Twips::fromPixelsX(e->position().x()), Twips::fromPixelsY(e->position().y()));
    if (inside && e->button() == Qt::LeftButton && click)
        click();
    e->accept();
}

void PicturesLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (doubleClick)
        doubleClick();
    else
        mousePressEvent(e);
}

// ---- The window -------------------------------------------------------------

std::function<std::optional<int>(int)> FrmPictures::chooseColour = [](int start) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(ProjectionColour::toQColor(start), frmPicturesLoaded() ? frmPictures() : nullptr);
    if (!c.isValid())
        return std::nullopt;
    return ProjectionColour::fromQColor(c);
};

std::function<void(FrmPictures *)> FrmPictures::showModal = [](FrmPictures *d) {
    if (d->isVisible())
        d->exec();
};

FrmPictures::FrmPictures()
{
    setWindowTitle(QStringLiteral("Background Picture and Display Text Region"));
    // A fixed border, no minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowManager::setButtons(this, WindowManager::NoButtons);
    // The design font, drawn with an installed face of its metrics.
    setFont(FontFaces::designFont());
    build();
    m_loader = new ThumbnailLoader(this);
    connect(m_loader, &ThumbnailLoader::ready, this, &FrmPictures::thumbnailReady);
    connect(m_loader, &ThumbnailLoader::finished, this, [this] {
        placeReadyThumbnails();
        if (m_loading)
            finishActivation();
    });
}

FrmPictures::~FrmPictures() = default;

void FrmPictures::build()
{
    // The window is 7005 twips wide; its height (6360 or 7950) counts the
    // frame and the caption, which take about 435.
    setFixedSize(Twips::toPixelsXRounded(7005 - 120), Twips::toPixelsYRounded(kCollapsedHeight - 435));

    Label1 = Twips::placed(new QLabel(QStringLiteral("Click an image to select it"), this), 120, 60, 2595, 255);
    PictSlide = Twips::placed(new QFrame(this), 120, 315, 2595, 3180);
    PictSlide->setFrameShape(QFrame::Box);
    Picture1 = new QWidget(PictSlide);
    Picture1->setGeometry(0, 0, Twips::toPixelsXRounded(2295), Twips::toPixelsYRounded(3180));
    VScroll1 = Twips::placed(new QScrollBar(Qt::Vertical, PictSlide), 2280, 0, 255, 3140);
    VScroll1->setPageStep(5);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    lblPics = Twips::placed(new QLabel(this), 120, 3540, 2595, 255);
    lblPics->setAlignment(Qt::AlignCenter);
    lblRed = Twips::placed(new QLabel(QStringLiteral("LOADING..."), this), 120, 3800, 945, 255);
    lblRed->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    // On two lines beside "LOADING...", up to the thumbnails' right edge.
    lblLoading = Twips::placed(new QLabel(QStringLiteral("You may scroll display while pictures are loading..."), this), 1065,
                    3800, 1650, 420);
    lblLoading->setWordWrap(true);
    lblLoading->setStyleSheet(QStringLiteral("color: #0000C0;"));
    {
        QFont f = lblLoading->font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        lblLoading->setFont(f);
    }
    Label4 = Twips::placed(new QLabel(QStringLiteral("Picture Folders"), this), 120, 4250, 2595, 255);
    lstFolders = Twips::placed(new QListWidget(this), 120, 4470, 2595, 1425);
    lstFolders->setSortingEnabled(true);
    connect(lstFolders, &QListWidget::itemClicked, this, [this] { lstFolders_Click(); });
    connect(lstFolders, &QListWidget::itemDoubleClicked, this, [this] {
        lstFolders_Click();
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });

    lblFileName = Twips::placed(new QLabel(this), 2880, 60, 3855, 255);
    Picture2 = Twips::placed(new QFrame(this), 2880, 315, 3855, 2891);
    Picture2->setAutoFillBackground(true);
    Image1 = Twips::placed(new QLabel(Picture2), 0, 0, 3855, 2891);
    Image1->setScaledContents(true);
    lblText = new PicturesLabel(Picture2);
    lblText->setFrameShape(QFrame::Box);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblText->setFont(QFont(QStringLiteral("Arial"), 12));
    lblText->setText(kInstruction);
    lblText->hide();
    Twips::place(lblText, 0, 0, 3855, 2891);
    lblText->mouseDown = [this](int b, double x, double y) { lblText_MouseDown(b, x, y); };
    lblText->mouseMove = [this](int b, double x, double y) { lblText_MouseMove(b, x, y); };
    lblText->mouseUp = [this](int, double, double) { lblText_MouseUp(); };

    FrameOpts = Twips::placed(new QFrame(this), 2880, 3250, 3855, 300);
    OptJustify[0] = Twips::placed(new QRadioButton(QStringLiteral("Left Justify"), FrameOpts), 0, 0, 1260, 285);
    OptJustify[1] = Twips::placed(new QRadioButton(QStringLiteral("Centre Justify"), FrameOpts), 1290, 0, 1400, 285);
    chkTop = Twips::placed(new QCheckBox(QStringLiteral("Top Justify"), FrameOpts), 2700, 0, 1155, 285);
    OptJustify[1]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(OptJustify[i], &QRadioButton::clicked, this, [this, i] { OptJustify_Click(i); });
    connect(chkTop, &QCheckBox::clicked, this, [this] { chkTop_Click(); });

    auto button = [this](const QString &caption, const QString &tip, double l, double t, double w = 1215) {
        auto *b = Twips::placed(new QPushButton(caption, this), l, t, w, 375);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    cmdMax = button(QStringLiteral("Maximum Size"), QString(), 2880, 3640);
    cmdColour = button(QStringLiteral("Font Colour"), QString(), 4200, 3640);
    cmdApply = button(QStringLiteral("Apply"), QString(), 5520, 3640);
    cmdApply->setEnabled(false);
    cmdClose = button(QStringLiteral("Set"), QStringLiteral("Set the picture as the background."), 2880, 4140);
    cmdClear = button(QStringLiteral("Clear"), QStringLiteral("Clear background picture for the selected item"),
                      4200, 4140);
    cmdCancel = button(QStringLiteral("Close"), kCloseTip, 5520, 4140);
    cmdSelect = button(QStringLiteral("Load"), QStringLiteral("Load selected Picture Folder collection"), 2880,
                       4700);
    cmdSelect->setEnabled(false);
    cmdMore = button(kDownArrow, QStringLiteral("More buttons"), 6255, 5460, 480);
    {
        QFont f = cmdMore->font();
        f.setBold(true);
        cmdMore->setFont(f);
    }

    cmdAddFolder = button(QStringLiteral("Add Folder"), QStringLiteral("Add a new Picture Folder"), 120, 6060, 1275);
    cmdRemoveFolder = button(QStringLiteral("Remove Folder"), QStringLiteral("Remove the selected Picture Folder"),
                             1440, 6060, 1275);
    cmdDeletePic = button(QStringLiteral("Delete Picture"), QStringLiteral("Delete Picture from the collection"),
                          120, 6540, 1275);
    cmdMovePic = button(QStringLiteral("Move Picture"),
                        QStringLiteral("Move the selected picture to the selected Picture Folder"), 1440, 6540, 1275);
    for (QPushButton *b : {cmdAddFolder, cmdRemoveFolder, cmdDeletePic, cmdMovePic})
        b->setEnabled(false);
    lblHomePage = Twips::placed(new QLabel(QStringLiteral("Home Page Picture (H)"), this), 2880, 6000, 2000, 255);
    Image3 = Twips::placed(new PicturesLabel(this), 2880, 6270, 1200, 900);
    Image3->setScaledContents(true);
    Image3->setFrameShape(QFrame::Box);
    Image3->click = [this] { Image3_Click(); };
    lblClickToSet = Twips::placed(new QLabel(QStringLiteral("Click to set"), this), 4200, 6300, 1200, 255);
    cmdClearHomePic = button(QStringLiteral("< Clear"), QString(), 4200, 6700, 900);

    connect(cmdMax, &QPushButton::clicked, this, [this] { cmdMax_Click(); });
    connect(cmdColour, &QPushButton::clicked, this, [this] { cmdColour_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdMore, &QPushButton::clicked, this, [this] { cmdMore_Click(); });
    connect(cmdAddFolder, &QPushButton::clicked, this, [this] { cmdAddFolder_Click(); });
    connect(cmdRemoveFolder, &QPushButton::clicked, this, [this] { cmdRemoveFolder_Click(); });
    connect(cmdDeletePic, &QPushButton::clicked, this, [this] { cmdDeletePic_Click(); });
    connect(cmdMovePic, &QPushButton::clicked, this, [this] { cmdMovePic_Click(); });
    connect(cmdClearHomePic, &QPushButton::clicked, this, [this] { cmdClearHomePic_Click(); });

    // The first thumbnail element exists from the start.
    auto *first = new PicturesLabel(Picture1);
    first->setScaledContents(true);
    first->setEnabled(false);
    first->hide();
    Image2.append(first);
    m_thumbPixmaps.append(QPixmap());
}

void FrmPictures::formLoad()
{
    step([&] {
        if (const PicturesPanel *m = picturesPanel()) {
            const QPoint p = m->windowPos();
            move(p.x() + Twips::toPixelsXRounded(10), p.y() + Twips::toPixelsYRounded(10));
        }
    });
    step([&] { Picture1->resize(Picture1->width(), Twips::toPixelsYRounded(100000)); });
    cmdCancel->setEnabled(true);
    cmdColour->setEnabled(false);
    step([&] {
        lScreenPixelHeight = int(NumberText::roundHalfEven(screenGeometry().displayH / Twips::perPixelY()));
        lScreenPixelWidth = int(NumberText::roundHalfEven(screenGeometry().displayW / Twips::perPixelX()));
    });
    setExpanded(false);
    sCurrentFolder = GetSetting(QStringLiteral("Pictures"), QStringLiteral("Folder"), QStringLiteral("Favourites"));
    LoadFolders();
    lblPics->setText(sCurrentFolder);
    step([&] {
        const auto items = lstFolders->findItems(sCurrentFolder, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (!items.isEmpty() && lstFolders->currentItem() != items.first()) {
            lstFolders->setCurrentItem(items.first());
            lstFolders_Click();
        }
    });
    step([&] {
        if (!displaySettings().homePagePicture.isEmpty())
            Image3->setPixmap(ProjectionPicture::load(
                ProjectionPicture::pathFor(ProgramFolder(), displaySettings().homePagePicture), Image3->size()));
        else
            Image3->clear();
    });
}

void FrmPictures::formUnload()
{
    // Thumbnails still being made are dropped.
    m_loader->cancel();
    m_loading = false;
}

void FrmPictures::closeEvent(QCloseEvent *e)
{
    // The window has no close box; the window manager's close is Close.
    e->ignore();
    cmdCancel_Click();
}

void FrmPictures::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close the dialog.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmPictures::setExpanded(bool expanded)
{
    m_expanded = expanded;
    setFixedSize(width(), Twips::toPixelsYRounded(formHeight() - 435));
    // The controls below the collapsed window's edge: out of sight, they
    // take neither the keyboard nor a click.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAddFolder, cmdRemoveFolder, cmdDeletePic, cmdMovePic,
                                                       lblHomePage, Image3, lblClickToSet, cmdClearHomePic})
        w->setVisible(expanded);
    cmdMore->setText(expanded ? kUpArrow : kDownArrow);
    cmdMore->setToolTip(expanded ? QStringLiteral("Less buttons") : QStringLiteral("More buttons"));
}

// ---- Folders and thumbnails -------------------------------------------------

void FrmPictures::LoadFolders()
{
    step([&] {
        lstFolders->clear();
        lstFolders->addItems(PictureFiles(gDb, ProgramFolder()).folders());
    });
}

void FrmPictures::lstFolders_Click()
{
    QListWidgetItem *item = lstFolders->currentItem();
    cmdSelect->setEnabled(item != nullptr);
    cmdRemoveFolder->setEnabled(item && item->text() != QLatin1String("Favourites"));
}

void FrmPictures::VScroll1_Change()
{
    Picture1->move(0, Twips::toPixelsYRounded(ThumbnailGrid::canvasTop(VScroll1->value())));
}

void FrmPictures::Form_Activate()
{
    if (m_loading)
        return;
    PicturesPanel *m = picturesPanel();
    if (!m)
        return;
    BusyCursor::setNormal();
    doEvents();
    if (!frmPicturesLoaded() || frmPictures() != this)
        return;
    step([&] {
        if (presentationState().showRunning && !presentationState().showPaused && Presentation::viewState() != RunningPresentation::Running
            && !presentationState().noRestart) {
            Presentation::trySetViewState(RunningPresentation::BlackScreen);
            Presentation::trySetViewState(RunningPresentation::Running);
        }
    });
    VScroll1->setMaximum(0);
    VScroll1->setValue(0);
    iSelectedView = int(NumberText::leadingNumber(m->entryViewText()));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSelect, cmdMovePic, cmdAddFolder, cmdDeletePic,
                                                        cmdRemoveFolder, cmdColour, cmdMax})
        w->setEnabled(false);
    step([&] {
        QFont f = lstFolders->font();
        if (!settingsState().generalFont.isEmpty())
            f.setFamily(settingsState().generalFont);
        f.setBold(false);
        lstFolders->setFont(f);
    });

    const QString key = m->entryPicture();
    if (!key.isEmpty()) {
        step([&] { showPreviewPicture(ProjectionPicture::pathFor(ProgramFolder(), key)); });
        lblFile = key;
        lblFileName->setText(key);
        if (!inFolder(key, sCurrentFolder)) {
            lblText->setEnabled(false);
            for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdMax, cmdColour, OptJustify[0],
                                                                OptJustify[1], chkTop})
                w->setEnabled(false);
        } else {
            lblText->setEnabled(true);
        }
        doEvents();
    } else {
        Image1->clear();
        lblFile.clear();
        lblFileName->clear();
        lblPicturefileName.clear();
        step([&] { ProjectionColour::setWindowColour(Picture2, m->previewBackColour()); });
        step([&] {
            if (const auto fore = NumberText::toWholeNumber(m->entryForeColourText()))
                setRegionColour(*fore);
        });
        cmdColour->setEnabled(false);
    }
    if (!frmPicturesLoaded() || frmPictures() != this)
        return;

    cmdClose->setEnabled(false);
    if (!bPicturesLoaded) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdClear, cmdColour, cmdMax})
            w->setEnabled(false);
    }
    m_foundEntryPicture = false;
    if (bPicturesLoaded) {
        cmdCancel->setToolTip(kCloseTip);
        cmdCancel->setText(QStringLiteral("Close"));
        finishActivation();
        return;
    }
    cmdCancel->setToolTip(QStringLiteral("Cancel loading"));
    cmdCancel->setText(QStringLiteral("Cancel"));

    // Loading the thumbnails of the current folder.
    lblText->hide();
    lblText->setText(kInstruction);
    repaint();
    iHpos = 0;
    Totalfiles = 0;
    lVpos = 3;
    List1.clear();
    try {
        if (gDb)
            List1 = ViewsTable::keysInFolder(*gDb, sCurrentFolder);
    } catch (const jet::Error &) {
        // The folder shows no thumbnails.
        logSkipped();
    }
    m_entryKey = key;
    const QString base = ProgramFolder() + QStringLiteral("\\pictures\\") + sCurrentFolder + QLatin1Char('\\');
    iFileNameStart = int(base.size()) + 1;
    m_loadPaths.clear();
    for (const QString &item : std::as_const(List1))
        m_loadPaths << ProjectionPicture::pathFor(ProgramFolder(), item);
    m_thumbKeys.clear();
    m_waiting.clear();
    m_nextToPlace = 0;
    m_loading = true;
    bDoingCancel = true;
    lblLoading->show();
    lblRed->show();
    if (List1.isEmpty()) {
        finishActivation();
        return;
    }
    QStringList jobs = m_loadPaths;
    // Only pictures are read; the rest get no thumbnail.
    for (int i = 0; i < jobs.size(); ++i)
        if (!Thumbnails::hasPictureExtension(List1.at(i)))
            jobs[i].clear();
    m_loader->start(jobs, palette().color(QPalette::Button));
}

void FrmPictures::thumbnailReady(int index, const Thumbnail &thumb)
{
    if (!m_loading)
        return;
    m_waiting.insert(index, thumb);
    placeReadyThumbnails();
}

void FrmPictures::placeReadyThumbnails()
{
    // Thumbnails go into the grid in folder order; a box asked by a click
    // meanwhile lets later ones in through the loop already running.
    if (m_placing)
        return;
    m_placing = true;
    while (m_loading && m_waiting.contains(m_nextToPlace)) {
        const int i = m_nextToPlace;
        const Thumbnail thumb = m_waiting.take(i);
        ++m_nextToPlace;
        bDoingCancel = true;
        const bool isEntryPicture = List1.at(i) == m_entryKey;
        if (iHpos == 3)
            iHpos = 0;
        const bool made = loadThumb(m_loadPaths.at(i), Totalfiles, thumb);
        if (made) {
            m_thumbKeys.append(List1.at(i));
            if (isEntryPicture) {
                Image2_Click(Totalfiles - 1);
                if (!m_loading)
                    break;
                iSelected = Totalfiles - 1;
                Image2.at(iSelected)->setFrameShape(QFrame::Box);
                lTempColour = viewValue(viewRegions().fontColour, iSelectedView);
                setRegionColour(lTempColour);
                bInImage2Click = true;
                const Justification j = Justification::fromCode(justifyOf(iSelectedView));
                OptJustify[j.centre ? 1 : 0]->setChecked(true);
                chkTop->setChecked(j.top);
                lblText->setAlignment((j.centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
                region.setRect(RegionEditor::fromView(iSelectedView, false));
                placeRegionLabel();
                bInImage2Click = false;
                m_foundEntryPicture = true;
            }
            ++iHpos;
        }
        const int most = ThumbnailGrid::maximumWhileLoading(Totalfiles);
        if (most >= 0)
            VScroll1->setMaximum(most);
    }
    m_placing = false;
    if (m_loading && m_nextToPlace >= List1.size())
        finishActivation();
}

bool FrmPictures::loadThumb(const QString &path, int &index, const Thumbnail &thumb)
{
    if (!Thumbnails::hasPictureExtension(path))
        return false;
    const int n = index;
    PicturesLabel *image = nullptr;
    if (n > 0) {
        image = new PicturesLabel(Picture1);
        image->setScaledContents(true);
        Image2.append(image);
        m_thumbPixmaps.append(QPixmap());
    } else {
        image = Image2.first();
    }
    image->setFrameShape(QFrame::NoFrame);
    image->setEnabled(true);
    image->mouseDown = [this, n](int, double, double) { Image2_MouseDown(n); };
    image->click = [this, n] { Image2_Click(n); };
    const QPoint p = ThumbnailGrid::position(n);
    image->setGeometry(p.x(), p.y(), Twips::toPixelsXRounded(ThumbnailGrid::kThumbWidth),
                       Twips::toPixelsYRounded(ThumbnailGrid::kThumbHeight));
    if (iHpos == 2)
        lVpos += ThumbnailGrid::kRowPixels;
    // Picture1's height follows the rows, for folders longer than it.
    if (p.y() + image->height() > Picture1->height())
        Picture1->resize(Picture1->width(), p.y() + image->height() + ThumbnailGrid::kRowPixels);
    QPixmap pixmap;
    if (!thumb.image.isNull())
        pixmap = QPixmap::fromImage(thumb.image);
    m_thumbPixmaps[n] = pixmap;
    image->setPixmap(pixmap);
    image->show();
    QString tip = QFileInfo(path).fileName();
    if (thumb.pictureSize.isValid()
        && (thumb.pictureSize.height() != lScreenPixelHeight || thumb.pictureSize.width() != lScreenPixelWidth))
        tip += QStringLiteral(" (image size=") + QString::number(thumb.pictureSize.width()) + QLatin1Char('x')
             + QString::number(thumb.pictureSize.height()) + QLatin1Char(')');
    image->setToolTip(tip);
    image->setProperty("Tag", path);
    ++index;
    return true;
}

void FrmPictures::finishActivation()
{
    PicturesPanel *m = picturesPanel();
    if (!m)
        return;
    const bool loaded = m_loading;
    m_loading = false;
    if (loaded) {
        lblLoading->hide();
        lblRed->hide();
    }
    // Marking the chosen thumbnail.
    cmdDeletePic->setEnabled(false);
    cmdMovePic->setEnabled(false);
    for (int i = 0; i < Totalfiles && i < Image2.size(); ++i) {
        if (i < List1.size() && List1.at(i) == lblFile && !lblFile.isEmpty()) {
            Image2.at(i)->setFrameShape(QFrame::Box);
            iSelected = i;
            cmdDeletePic->setEnabled(true);
            cmdMovePic->setEnabled(true);
        } else {
            Image2.at(i)->setFrameShape(QFrame::NoFrame);
        }
    }
    VScroll1->setMaximum(ThumbnailGrid::maximum(Totalfiles));
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(5);
    const QString key = m->entryPicture();
    lblPicturefileName = key.isEmpty() ? QString() : ProgramFolder() + QStringLiteral("\\Pictures\\") + key;

    // The region preview.
    bInImage2Click = true;
    if (!m_foundEntryPicture) {
        const int v = iSelectedView;
        const Justification j = Justification::fromCode(justifyOf(v));
        OptJustify[j.centre ? 1 : 0]->setChecked(true);
        chkTop->setChecked(j.top);
        lblText->setAlignment((j.centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        region.setRect(RegionEditor::fromView(v, false));
        placeRegionLabel();
        if (!lblFile.isEmpty()) {
            lTempColour = viewValue(viewRegions().fontColour, v);
            setRegionColour(lTempColour);
        } else if (const auto fore = NumberText::toWholeNumber(m->entryForeColourText())) {
            setRegionColour(*fore);
        }
    }
    bInImage2Click = false;
    m_foundEntryPicture = false;

    const bool on = lblText->isEnabled();
    lblText->setVisible(on);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdMax, OptJustify[0], OptJustify[1], chkTop})
        w->setEnabled(on);
    cmdColour->setEnabled(on && !lblFile.isEmpty());

    cmdClear->setEnabled(true);
    cmdCancel->setEnabled(true);
    setPictureSized(false);
    bDoingCancel = false;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSelect, cmdRemoveFolder, cmdAddFolder})
        w->setEnabled(true);
    step([&] {
        const auto items = lstFolders->findItems(sCurrentFolder, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (!items.isEmpty() && lstFolders->currentItem() != items.first()) {
            lstFolders->setCurrentItem(items.first());
            lstFolders_Click();
        }
    });
    bPicturesLoaded = true;
    cmdCancel->setToolTip(kCloseTip);
    cmdCancel->setText(QStringLiteral("Close"));
    if (cmdClose->isEnabled())
        cmdClose->setFocus();
    else
        cmdCancel->setFocus();
    emit loadingFinished();
}

void FrmPictures::removeThumbnails()
{
    m_loader->cancel();
    while (Image2.size() > 1)
        delete Image2.takeLast();
    m_thumbPixmaps.resize(1);
    m_thumbPixmaps[0] = QPixmap();
    Image2.first()->clear();
    Image2.first()->hide();
    Image2.first()->setEnabled(false);
    m_thumbKeys.clear();
    Totalfiles = 0;
}

void FrmPictures::showPreviewPicture(const QString &path)
{
    Image1->setPixmap(ProjectionPicture::load(path, Image1->size()));
}

// ---- The region editor ------------------------------------------------------

void FrmPictures::placeRegionLabel()
{
    const PreviewRect &r = region.rect;
    if (r.width < 0 || r.height < 0)
        return;
    Twips::place(lblText, r.left, r.top, r.width, r.height);
}

void FrmPictures::setRegionColour(int colour)
{
    ProjectionColour::setForeColour(lblText, colour);
}

void FrmPictures::setPictureSized(bool on)
{
    bPictureSized = on;
    cmdApply->setEnabled(on);
}

void FrmPictures::Image2_MouseDown(int index)
{
    if (iSelected >= 0 && iSelected < Image2.size())
        Image2.at(iSelected)->setFrameShape(QFrame::NoFrame);
    if (index >= 0 && index < Image2.size())
        Image2.at(index)->setFrameShape(QFrame::Box);
    lblText->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdMax, cmdColour, cmdMovePic, cmdDeletePic, OptJustify[0],
                                                        OptJustify[1], chkTop, cmdClose})
        w->setEnabled(true);
}

void FrmPictures::Image2_Click(int index)
{
    if (index < 0 || index >= Image2.size() || index >= m_thumbKeys.size())
        return;
    if (bPictureSized) {
        if (MsgBox(QStringLiteral("Apply changes?"), MsgButtons::YesNo, MsgIcon::Question, 1, QString(), this)
            == MsgResult::Yes)
            UpdateViews();
        else
            setPictureSized(false);
    }
    bInImage2Click = true;
    lblText->hide();
    Image1->setPixmap(m_thumbPixmaps.value(index));
    iSelected = index;
    PicturesLabel *thumb = Image2.at(index);
    lblFile = sCurrentFolder + QLatin1Char('\\') + fileNameOf(m_thumbKeys.at(index));
    lblPicturefileName = thumb->property("Tag").toString();
    const QString tip = thumb->toolTip();
    lblFileName->setText(tip);
    ProjectionColour::setForeColour(lblFileName, tip.contains(QLatin1String("(image size=")) ? 0xFF : 0);
    step([&] {
        if (gDb)
            if (const auto v = ViewsTable::viewOf(*gDb, lblFile))
                iSelectedView = *v;
    });
    const Justification j = Justification::fromCode(justifyOf(iSelectedView));
    OptJustify[j.centre ? 1 : 0]->setChecked(true);
    chkTop->setChecked(j.top);
    lblText->setAlignment((j.centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    region.setRect(RegionEditor::fromView(iSelectedView, true));
    placeRegionLabel();
    setRegionColour(viewValue(viewRegions().fontColour, iSelectedView));
    lblText->show();
    bInImage2Click = false;
}

void FrmPictures::lblText_MouseDown(int, double x, double y)
{
    region.mouseDown(x, y);
}

void FrmPictures::lblText_MouseMove(int button, double x, double y)
{
    RegionEditor::Pointer pointer = RegionEditor::Pointer::Default;
    if (button & 1) {
        pointer = region.drag(x, y);
        setPictureSized(true);
    } else if (button & 2) {
        pointer = region.resize(x, y);
        setPictureSized(true);
    }
    placeRegionLabel();
    switch (pointer) {
    case RegionEditor::Pointer::Move:
        lblText->setCursor(Qt::SizeAllCursor);
        break;
    case RegionEditor::Pointer::SizeWE:
        lblText->setCursor(Qt::SizeHorCursor);
        break;
    case RegionEditor::Pointer::SizeNS:
        lblText->setCursor(Qt::SizeVerCursor);
        break;
    case RegionEditor::Pointer::Default:
        if (button == 0)
            lblText->unsetCursor();
        break;
    }
}

void FrmPictures::lblText_MouseUp()
{
    region.mouseUp();
    lblText->unsetCursor();
}

void FrmPictures::cmdMax_Click()
{
    region.maximumSize();
    placeRegionLabel();
    setPictureSized(true);
}

void FrmPictures::cmdMore_Click()
{
    setExpanded(formHeight() != kExpandedHeight);
}

void FrmPictures::OptJustify_Click(int index)
{
    if (bInImage2Click)
        return;
    setPictureSized(true);
    lblText->setAlignment((index == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
}

void FrmPictures::chkTop_Click()
{
    if (bInImage2Click)
        return;
    setPictureSized(true);
}

void FrmPictures::cmdColour_Click()
{
    const std::optional<int> chosen = chooseColour(ProjectionColour::foreColour(lblText));
    if (!chosen)
        return;
    setRegionColour(*chosen);
    lTempColour = *chosen;
    setPictureSized(true);
}

void FrmPictures::cmdApply_Click()
{
    UpdateViews();
}

void FrmPictures::cmdCancel_Click()
{
    if (bDoingCancel) {
        setPictureSized(false);
        unloadFrmPictures();
        return;
    }
    hide();
    if (formHeight() == kExpandedHeight)
        cmdMore_Click();
}

void FrmPictures::UpdateViews()
{
    if (!bPictureSized)
        return;
    const int j = (OptJustify[0]->isChecked() ? 0 : 2) + (chkTop->isChecked() ? 4 : 0);
    if (iSelectedView == 0)
        iSelectedView = 1;
    const int v = iSelectedView;
    const ProjectionRect p = region.toProjection();
    const int colour = ProjectionColour::foreColour(lblText);
    step([&] {
        if (PicturesPanel *m = picturesPanel())
            m->setEntryBackColour(displaySettings().defBackColour);
    });

    ViewsTable::Region stored;
    stored.height = RegionPercent(p.height, screenGeometry().screenH);
    stored.width = RegionPercent(p.width, screenGeometry().screenW);
    stored.top = RegionPercent(p.top, screenGeometry().screenH);
    stored.left = RegionPercent(p.left, screenGeometry().screenW);
    stored.justify = j;
    stored.font = colour;
    bool ok = false;
    try {
        if (!gDb)
            throw jet::Error(jet::ErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        ok = ViewsTable::storeRegion(*gDb, v, lblFile, stored);
        if (!ok)
            MsgBox(QStringLiteral("The text region could not be stored: view %1 has no row in 'Views'.").arg(v),
                   MsgButtons::OK, MsgIcon::Exclamation, 1, QString(), this);
    } catch (const jet::Error &e) {
        ShowDatabaseError(e);
    }
    if (ok && v >= 0 && v < viewRegions().left.size()) {
        viewRegions().height[v] = p.height;
        viewRegions().width[v] = p.width;
        viewRegions().top[v] = p.top;
        viewRegions().left[v] = p.left;
        viewRegions().justify[v] = short(j);
        viewRegions().fontColour[v] = colour;
    } else if (!ok) {
        // What is stored is what the dialog shows again.
        step([&] {
            if (gDb)
                ViewsTable::reloadRegion(*gDb, v);
        });
        bInImage2Click = true;
        const Justification shown = Justification::fromCode(justifyOf(v));
        OptJustify[shown.centre ? 1 : 0]->setChecked(true);
        chkTop->setChecked(shown.top);
        lblText->setAlignment((shown.centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        region.setRect(RegionEditor::fromView(v, true));
        placeRegionLabel();
        setRegionColour(viewValue(viewRegions().fontColour, v));
        bInImage2Click = false;
    }
    setPictureSized(false);
}

// ---- The global instance ----------------------------------------------------

FrmPictures *frmPictures()
{
    return FormInstance<FrmPictures>::get();
}

bool frmPicturesLoaded()
{
    return FormInstance<FrmPictures>::loaded();
}

void unloadFrmPictures()
{
    FormInstance<FrmPictures>::unload();
}
