// The pictures dialog on the main window, on a program folder of
// generated pictures: the thumbnail grid and its scrolling, the entry's
// picture marked, a region dragged and stored in Views, a store the
// database refuses, Set and Clear over a listed selection, the home page,
// and the folder and picture commands with the database checked after
// each.
#include "common/editorcontrols.h"
#include "common/fixtures.h"
#include "core/screengeometry.h"
#include "pictures/picturespanel.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "pictures/frmpictures.h"
#include "pictures/picturefiles.h"
#include "pictures/thumbnails.h"
#include "pictures/viewregions.h"
#include "pictures/viewstable.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "settings/displaysettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

void makeJpeg(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY2(image.save(path, "JPG"), qPrintable(path));
}

// A mouse event on a widget as the operator's mouse makes it (pixels).
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void dragWith(QWidget *w, Qt::MouseButton button, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from, button, button);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, button);
    mouse(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

} // namespace

class TstPicturesDialog : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QString pictures() const { return fx.folder.path() + "/Pictures"; }

    int viewOf(const QString &key) { return ViewsTable::viewOf(*gDb, key).value_or(-1); }

    // "Title:View:picturefile:ForeColor" by title.
    QStringList entries() const
    {
        const jet::Recordset rs = gDb->openRecordset(
            "Select Title, View, picturefile, ForeColor from Chorus order by Title", {}, jet::Database::Snapshot);
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString(),
                               rs.valueAt(i, 2).toString(), rs.valueAt(i, 3).toString()}
                       .join(':');
        return out;
    }

    // Opens the dialog from the Pictures button on `folder`, and waits for
    // its thumbnails.
    FrmPictures *open(const QString &folder)
    {
        SaveSetting("Pictures", "Folder", folder);
        fx.m->picturesPanel()->cmdPicture_Click();
        FrmPictures *d = frmPictures();
        if (d->sCurrentFolder != folder) {
            const auto items = d->lstFolders->findItems(folder, Qt::MatchExactly);
            if (items.isEmpty())
                return nullptr;
            d->lstFolders->setCurrentItem(items.first());
            d->cmdSelect_Click();
        }
        if (!QTest::qWaitFor([d] { return !d->isLoading(); }, 20000))
            return nullptr;
        return d;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        makeJpeg(pictures() + "/Favourites/Cross.jpg", {1024, 768}, Qt::blue);
        makeJpeg(pictures() + "/Favourites/Lake.jpg", {640, 480}, Qt::green);
        makeJpeg(pictures() + "/Favourites/O'Brien.jpg", {320, 200}, Qt::red);
        for (int n : {15, 16, 19}) {
            const QString folder = QStringLiteral("F%1").arg(n);
            QVERIFY(QDir(pictures()).mkpath(folder));
            for (int i = 0; i < n; ++i)
                makeJpeg(QStringLiteral("%1/%2/P%3.jpg").arg(pictures(), folder).arg(i, 2, 10, QLatin1Char('0')),
                         {160, 120}, QColor::fromHsv(i * 15, 200, 200));
        }
        QVERIFY(QDir(pictures()).mkpath("Beach"));
        for (const char *title : {"Alpha", "Beta", "Gamma"})
            QVERIFY(fx.ownDb->addEntry(QString::fromLatin1(title), QString(), {{"Verse1", "words"}}) > 0);

        FrmPictures::showModal = [](FrmPictures *) {};
        QVERIFY(fx.bringUp());
        // The start-up gave every picture its Views row; the apostrophe
        // became a backquote on disk and in the key.
        QVERIFY(viewOf("Favourites\\Cross.jpg") > 1);
        QVERIFY(viewOf("Favourites\\O`Brien.jpg") > 1);
    }

    void init()
    {
        fx.boxes->boxes.clear();
        fx.boxes->answers.clear();
        fx.boxes->inputAnswers.clear();
        displaySettings().applyToAll = false;
        gDb->execute("Update Chorus set picturefile = '', View = 1, ForeColor = 0, Songbook = 0");
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(listprobe::gridTo(fx.m, "Alpha"));
    }

    void cleanup()
    {
        unloadFrmPictures();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void gridAndScrolling_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("maximum");
        QTest::newRow("15") << 15 << 0;
        QTest::newRow("16") << 16 << 1;
        QTest::newRow("19") << 19 << 2;
    }
    void gridAndScrolling()
    {
        QFETCH(int, pictures);
        QFETCH(int, maximum);
        FrmPictures *d = open(QStringLiteral("F%1").arg(pictures));
        QVERIFY(d);
        QCOMPARE(d->Totalfiles, pictures);
        QCOMPARE(d->Image2.size(), pictures);
        QCOMPARE(d->VScroll1->maximum(), maximum);
        QCOMPARE(d->Image2.at(pictures - 1)->pos(),
                 QPoint(QList<int>{5, 52, 100}.at((pictures - 1) % 3), 3 + 41 * ((pictures - 1) / 3)));
        QCOMPARE(d->Image2.at(0)->toolTip(), QStringLiteral("P00.jpg (image size=160x120)"));
        QCOMPARE(d->cmdCancel->text(), QStringLiteral("Close"));
        QVERIFY(d->lblRed->isHidden());
        d->VScroll1->setValue(maximum);
        if (maximum > 0)
            QCOMPARE(d->Picture1->y(), qRound((10 - 615 * maximum) / 15.0));
        d->VScroll1->setMaximum(1);
        d->VScroll1->setValue(1);
        d->VScroll1->setValue(0);
        QCOMPARE(d->Picture1->y(), 1); // 10 twips
        // Close hides it; the next opening does not load again.
        d->cmdCancel_Click();
        QVERIFY(frmPicturesLoaded());
        QVERIFY(!d->isVisible());
        fx.m->picturesPanel()->cmdPicture_Click();
        QVERIFY(!d->isLoading());
        QCOMPARE(d->Totalfiles, pictures);
    }

    void cancelWhileLoadingUnloads()
    {
        Thumbnails::clearCache();
        SaveSetting("Pictures", "Folder", "F19");
        fx.m->picturesPanel()->cmdPicture_Click();
        FrmPictures *d = frmPictures();
        QVERIFY(d->isLoading());
        QCOMPARE(d->cmdCancel->text(), QStringLiteral("Cancel"));
        d->cmdCancel_Click();
        QVERIFY(!frmPicturesLoaded());
    }

    // The entry's picture is framed and its region shown; a region dragged
    // and resized with the mouse is stored in Views and in the set.
    void regionDraggedAndStored()
    {
        const int v = viewOf("Favourites\\Cross.jpg");
        gDb->execute("Update Chorus set picturefile = ?, View = ? where Title = 'Alpha'",
                     {"Favourites\\Cross.jpg", v});
        refreshOnEntry();
        FrmPictures *d = open("Favourites");
        QVERIFY(d);
        QCOMPARE(d->lblFile, QStringLiteral("Favourites\\Cross.jpg"));
        QCOMPARE(d->iSelectedView, v);
        QCOMPARE(d->Image2.at(d->iSelected)->frameShape(), QFrame::Box);
        QVERIFY(d->lblText->isVisible());
        QVERIFY(d->cmdClose->isEnabled());
        // A picture of the projection's size shows no size.
        QCOMPARE(d->Image2.at(d->iSelected)->toolTip(), QStringLiteral("Cross.jpg"));
        QCOMPARE(screenGeometry().screenW, 15360);
        QCOMPARE(screenGeometry().screenH, 11520);

        // Narrow by 80 pixels and shorten by 40 with the right button, then
        // drag 20 right and 10 down with the left one (15 twips a pixel).
        dragWith(d->lblText, Qt::RightButton, {100, 50}, {20, 10});
        dragWith(d->lblText, Qt::LeftButton, {10, 10}, {30, 20});
        QVERIFY(d->bPictureSized);
        QVERIFY(d->cmdApply->isEnabled());
        d->OptJustify[0]->click();
        d->chkTop->click();
        d->cmdApply_Click();
        QVERIFY(!d->cmdApply->isEnabled());
        QCOMPARE(fx.boxes->boxes.size(), 0);

        // 192.75 + 300 preview twips from the left, 128.5 + 150 from the
        // top, 3469.5 - 1200 wide, 2399.6 - 600 high.
        QCOMPARE(viewRegions().left[v], 1963);
        QCOMPARE(viewRegions().top[v], 1248);
        QCOMPARE(viewRegions().width[v], 9043);
        QCOMPARE(viewRegions().height[v], 7171);
        QCOMPARE(viewRegions().justify[v], short(4));
        const jet::Recordset rs = gDb->openRecordset(
            "Select Picture, Height, Width, Top, \"Left\", Justify from Views where View = ?", {v},
            jet::Database::Snapshot);
        QCOMPARE(rs.valueAt(0, 0).toString(), QStringLiteral("Favourites\\Cross.jpg"));
        QCOMPARE(rs.valueAt(0, 1).toDouble(), 7171 * 100.0 / 11520);
        QCOMPARE(rs.valueAt(0, 2).toDouble(), 9043 * 100.0 / 15360);
        QCOMPARE(rs.valueAt(0, 3).toDouble(), 1248 * 100.0 / 11520);
        QCOMPARE(rs.valueAt(0, 4).toDouble(), 1963 * 100.0 / 15360);
        QCOMPARE(rs.valueAt(0, 5).toInt(), 4);
    }

    // A store the database refuses is reported; the set and the preview
    // show the stored row again.
    void refusedStoreReloadsTheRow()
    {
        const int v = viewOf("Favourites\\Lake.jpg");
        FrmPictures *d = open("Favourites");
        QVERIFY(d);
        const int index = d->List1.indexOf("Favourites\\Lake.jpg");
        d->Image2_MouseDown(index);
        d->Image2_Click(index);
        QCOMPARE(d->iSelectedView, v);
        const int left = viewRegions().left[v];
        const int width = viewRegions().width[v];
        gDb->execute("Create trigger refuse before update on Views begin select raise(abort, 'Views refused'); end");
        d->cmdMax_Click();
        d->cmdApply_Click();
        gDb->execute("Drop trigger refuse");
        QCOMPARE(fx.boxes->boxes.size(), 1);
        QVERIFY(fx.boxes->boxes.first().text.contains("Views refused"));
        QCOMPARE(viewRegions().left[v], left);
        QCOMPARE(viewRegions().width[v], width);
        QVERIFY(!d->bPictureSized);
        QVERIFY(!d->cmdApply->isEnabled());
        QVERIFY(d->region.rect.width != 3466);
    }

    // Applying a region while no picture is chosen stores the region of
    // the entry's view and leaves that view's picture alone.
    void applyWithoutPictureKeepsTheViewsPicture()
    {
        FrmPictures *d = open("Favourites");
        QVERIFY(d);
        QVERIFY(d->lblFile.isEmpty());
        QCOMPARE(d->iSelectedView, 1);
        const QVariant picture = gDb->scalar("Select Picture from Views where View = 1");
        QVERIFY(!picture.toString().isEmpty());
        d->cmdMax_Click();
        d->cmdApply_Click();
        QCOMPARE(gDb->scalar("Select Picture from Views where View = 1"), picture);
        QCOMPARE(viewRegions().width[1], 13810); // 3466 of 3855 preview twips
    }

    // Set over a listed selection with Apply to all, Clear, and the home
    // page.
    void setClearAndHomePage()
    {
        gDb->execute("Update Chorus set Songbook = -1 where Title in ('Alpha', 'Gamma')");
        fx.m->entryListPanel()->cmdSongBook_Click();
        QCOMPARE(listprobe::titles(fx.m), (QStringList{"Alpha", "Gamma"}));
        displaySettings().applyToAll = true;
        const QString key = "Favourites\\O`Brien.jpg";
        const int v = viewOf(key);
        viewRegions().fontColour[v] = 255;
        FrmPictures *d = open("Favourites");
        QVERIFY(d);
        const int index = d->List1.indexOf(key);
        d->Image2_MouseDown(index);
        d->Image2_Click(index);
        d->cmdMore_Click();
        QCOMPARE(d->formHeight(), FrmPictures::kExpandedHeight);
        fx.boxes->queueAnswer(MsgResult::Yes);
        d->cmdClose_Click();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->formHeight(), FrmPictures::kCollapsedHeight);
        QCOMPARE(fx.boxes->texts(), QStringList{"Do you wish to assign this picture to all (2) items in the list?"});
        QCOMPARE(editorControls(fx.m).lblPictureFile->text(), key);
        QCOMPARE(editorControls(fx.m).txtView->text(), QString::number(v));
        QCOMPARE(editorControls(fx.m).lblForeColor->text(), QStringLiteral("255"));
        QCOMPARE(GetSetting("Pictures", "Folder"), QStringLiteral("Favourites"));
        const QString set = QStringLiteral(":%1:%2:255").arg(v).arg(key);
        QCOMPARE(entries(), (QStringList{"Alpha" + set, "Beta:1::0", "Gamma" + set}));
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Alpha"));

        // The home page is the chosen picture, until "< Clear".
        fx.m->picturesPanel()->cmdPicture_Click();
        d->Image3_Click();
        QCOMPARE(displaySettings().homePagePicture, key);
        QCOMPARE(GetSetting("Defaults", "HomePage"), key);
        d->cmdClearHomePic_Click();
        QVERIFY(displaySettings().homePagePicture.isEmpty());
        QVERIFY(GetSetting("Defaults", "HomePage", "x").isEmpty());

        fx.boxes->boxes.clear();
        fx.boxes->queueAnswer(MsgResult::Yes);
        d->cmdClear_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"Do you wish to apply this to all (2) items in the list?"});
        QVERIFY(editorControls(fx.m).lblPictureFile->text().isEmpty());
        QCOMPARE(editorControls(fx.m).txtView->text(), QStringLiteral("1"));
        QCOMPARE(entries(), (QStringList{"Alpha:1::0", "Beta:1::0", "Gamma:1::0"}));
        QVERIFY(!d->isVisible());
    }

    void foldersAndPictures()
    {
        FrmPictures *d = open("Favourites");
        QVERIFY(d);
        const QStringList before = QStringList{"Beach", "F15", "F16", "F19", "Favourites"};
        auto listed = [d] {
            QStringList out;
            for (int i = 0; i < d->lstFolders->count(); ++i)
                out << d->lstFolders->item(i)->text();
            return out;
        };
        QCOMPARE(listed(), before);
        // A name the check refuses, and one the file system refuses.
        fx.boxes->queueInput("../Outside");
        d->cmdAddFolder_Click();
        fx.boxes->queueInput("Stray");
        QVERIFY(QFile(pictures() + "/Stray").open(QIODevice::WriteOnly));
        d->cmdAddFolder_Click();
        QCOMPARE(fx.boxes->boxes.size(), 2);
        QCOMPARE(listed(), before);
        QVERIFY(!QFileInfo::exists(fx.folder.path() + "/Outside"));
        // A name no picture key can hold is refused, with the rule.
        fx.boxes->boxes.clear();
        fx.boxes->queueInput("O'Brien");
        d->cmdAddFolder_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"The folder 'O'Brien' could not be made:\r\n"
                                             "A picture folder name cannot hold an apostrophe (')."});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(listed(), before);
        QVERIFY(!QFileInfo::exists(pictures() + "/O'Brien"));
        QVERIFY(QFile::remove(pictures() + "/Stray"));
        fx.boxes->queueInput("Easter");
        d->cmdAddFolder_Click();
        QVERIFY(listed().contains("Easter"));
        QVERIFY(QFileInfo(pictures() + "/Easter").isDir());
        // A folder the file system will not remove stays listed.
        QVERIFY(QFile(pictures() + "/Easter/.hidden").open(QIODevice::WriteOnly));
        d->lstFolders->setCurrentItem(d->lstFolders->findItems("Easter", Qt::MatchExactly).first());
        d->lstFolders_Click();
        fx.boxes->boxes.clear();
        d->cmdRemoveFolder_Click();
        QCOMPARE(fx.boxes->boxes.size(), 1);
        QVERIFY(listed().contains("Easter"));
        QVERIFY(QFile::remove(pictures() + "/Easter/.hidden"));

        // Move Lake into Easter: the entry that uses it follows.
        const int lake = viewOf("Favourites\\Lake.jpg");
        gDb->execute("Update Chorus set picturefile = ?, View = ? where Title in ('Beta', 'Gamma')",
                     {"Favourites\\Lake.jpg", lake});
        const int index = d->List1.indexOf("Favourites\\Lake.jpg");
        d->Image2_MouseDown(index);
        d->Image2_Click(index);
        d->Image3_Click();
        QCOMPARE(displaySettings().homePagePicture, QStringLiteral("Favourites\\Lake.jpg"));
        fx.boxes->boxes.clear();
        d->cmdMovePic_Click();
        // The home page follows its picture.
        QCOMPARE(displaySettings().homePagePicture, QStringLiteral("Easter\\Lake.jpg"));
        QCOMPARE(GetSetting("Defaults", "HomePage"), QStringLiteral("Easter\\Lake.jpg"));
        QCOMPARE(fx.boxes->boxes.size(), 0);
        QVERIFY(QFile::exists(pictures() + "/Easter/Lake.jpg"));
        QCOMPARE(viewOf("Easter\\Lake.jpg"), lake);
        QCOMPARE(entries().mid(1),
                 (QStringList{QStringLiteral("Beta:%1:Easter\\Lake.jpg:0").arg(lake),
                              QStringLiteral("Gamma:%1:Easter\\Lake.jpg:0").arg(lake)}));

        // Delete the picture the current entry uses: Clear runs for it.
        const QString cross = "Favourites\\Cross.jpg";
        gDb->execute("Update Chorus set picturefile = ?, View = ? where Title = 'Alpha'", {cross, viewOf(cross)});
        refreshOnEntry();
        QCOMPARE(editorControls(fx.m).lblPictureFile->text(), cross);
        fx.m->picturesPanel()->cmdPicture_Click();
        const int crossIndex = d->List1.indexOf(cross);
        d->Image2_MouseDown(crossIndex);
        d->Image2_Click(crossIndex);
        fx.boxes->boxes.clear();
        fx.boxes->queueAnswer(MsgResult::Yes);
        d->cmdDeletePic_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"Are you sure you want to DELETE this picture from the collection?"});
        QVERIFY(!QFile::exists(pictures() + "/Favourites/Cross.jpg"));
        QCOMPARE(viewOf(cross), -1);
        QVERIFY(editorControls(fx.m).lblPictureFile->text().isEmpty());
        QCOMPARE(entries().first(), QStringLiteral("Alpha:1::0"));

        // The folder is empty now and goes.
        d->lstFolders->setCurrentItem(d->lstFolders->findItems("Beach", Qt::MatchExactly).first());
        d->lstFolders_Click();
        d->cmdRemoveFolder_Click();
        QVERIFY(!listed().contains("Beach"));
        QVERIFY(!QFileInfo::exists(pictures() + "/Beach"));
    }

    // Move Picture and Delete Picture read the list again: it stays on the
    // entry the operator was on, the tenth of the list, whether the entry
    // uses the picture or not.
    void listStaysOnTheEntry_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("picture");
        QTest::newRow("move a picture of another entry") << true << false << "P04.jpg";
        QTest::newRow("move the entry's picture") << true << true << "P01.jpg";
        QTest::newRow("delete a picture of another entry") << false << false << "P02.jpg";
        QTest::newRow("delete the entry's picture") << false << true << "P03.jpg";
    }
    void listStaysOnTheEntry()
    {
        QFETCH(bool, move);
        QFETCH(bool, used);
        QFETCH(QString, picture);
        // Twelve more entries, added as the operator adds them.
        if (listprobe::titles(fx.m).size() < 15) {
            for (int i = 1; i <= 12; ++i) {
                fx.m->editorPanel()->cmdAdd_Click();
                editorControls(fx.m).txtTitle->setText(QStringLiteral("Hymn %1").arg(i, 2, 10, QLatin1Char('0')));
                editorControls(fx.m).txtVerse[1]->setPlainText(QStringLiteral("words"));
                fx.m->editorPanel()->cmdUpdate_Click();
            }
            fx.m->entryListPanel()->cmdShowAll_Click();
        }
        QVERIFY(QDir(pictures()).mkpath("Moved"));
        const QStringList titles = listprobe::titles(fx.m);
        QVERIFY(titles.size() >= 15);
        const QString tenth = titles.at(9);
        const QString key = "F15\\" + picture;
        const int view = viewOf(key);
        QVERIFY2(view > 1, qPrintable(key + QStringLiteral(" %1").arg(view)));
        // Another entry (the second) uses the picture, and the tenth when
        // the row says so.
        gDb->execute("Update Chorus set picturefile = ?, View = ? where Title = ?", {key, view, titles.at(1)});
        if (used)
            gDb->execute("Update Chorus set picturefile = ?, View = ? where Title = ?", {key, view, tenth});
        fx.m->datPrimaryRS->refresh();
        QVERIFY(listprobe::clickRow(fx.m, tenth));
        QCOMPARE(listprobe::currentTitle(fx.m), tenth);
        QCOMPARE(editorControls(fx.m).lblPictureFile->text(), used ? key : QString());

        FrmPictures *d = open("F15");
        QVERIFY(d);
        const int index = d->List1.indexOf(key);
        QVERIFY(index >= 0);
        d->Image2_MouseDown(index);
        d->Image2_Click(index);
        fx.boxes->boxes.clear();
        if (move) {
            d->lstFolders->setCurrentItem(d->lstFolders->findItems("Moved", Qt::MatchExactly).first());
            d->cmdMovePic_Click();
            QCOMPARE(fx.boxes->texts(), QStringList());
            QVERIFY(QFile::exists(pictures() + "/Moved/" + picture));
        } else {
            fx.boxes->queueAnswer(MsgResult::Yes);
            d->cmdDeletePic_Click();
            QVERIFY(!QFile::exists(pictures() + "/F15/" + picture));
        }
        QCOMPARE(listprobe::currentTitle(fx.m), tenth);
        QCOMPARE(fx.m->datPrimaryRS->recordset().absolutePosition(), 9);
        QCOMPARE(fx.m->entryListPanel()->grid()->currentIndex().row(), 9);
        const QString now = move ? "Moved\\" + picture : QString();
        QCOMPARE(editorControls(fx.m).lblPictureFile->text(), used ? now : QString());
    }

    // A Delete Picture that stopped with the file aside (the program ended
    // before its transaction was committed): the next start puts the file
    // back before it scans the folders, so the picture keeps its Views row
    // and the entries that use it keep it. Runs last: it starts the main
    // window again.
    void startPutsBackAPictureLeftAside()
    {
        const QString lake = "Favourites\\O`Brien.jpg";
        const int view = viewOf(lake);
        QVERIFY(view > 1);
        gDb->execute("Update Chorus set picturefile = ?, View = ? where Title = 'Beta'", {lake, view});
        struct Stop {};
        PictureFiles::stepHook = [](PictureFiles::Step step) {
            if (step == PictureFiles::Step::SetAside)
                throw Stop{};
        };
        QString error;
        QVERIFY_THROWS_EXCEPTION(Stop, PictureFiles(gDb, fx.folder.path()).deletePicture(lake, &error));
        PictureFiles::stepHook = nullptr;
        QVERIFY(!QFile::exists(pictures() + "/Favourites/O`Brien.jpg"));
        QCOMPARE(viewOf(lake), view);

        mainwindow::unload();
        QVERIFY(fx.bringUp());
        QVERIFY(QFile::exists(pictures() + "/Favourites/O`Brien.jpg"));
        QCOMPARE(QDir(pictures() + "/Favourites").entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")),
                 QStringList());
        QCOMPARE(viewOf(lake), view);
        QCOMPARE(entries().at(1), QStringLiteral("Beta:%1:%2:0").arg(view).arg(lake));
    }

private:
    // The list read again, on the same entry.
    void refreshOnEntry()
    {
        const QString title = listprobe::currentTitle(fx.m);
        fx.m->datPrimaryRS->refresh();
        QVERIFY(listprobe::gridTo(fx.m, title));
    }
};

QTEST_MAIN(TstPicturesDialog)
#include "tst_picturesdialog.moc"
