// The open dialog that Add on the PowerPoint tab shows: the program's own
// dialog, in the PowerPoint folder, lists the presentations there (.odp,
// .ppt, .pptx, .pps) under its "PowerPoint Presentation" filter, and
// nothing else; Cancel adds nothing.
#include "common/mainwindowfixture.h"
#include "editor/editorpanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>

class TstPresentationDialog : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    QString powerPointFolder() const { return f.folder.filePath(QStringLiteral("PowerPoint")); }

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }
    void init() { f.beginTest(); }
    void cleanup() { QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|')))); }
    void cleanupTestCase() { f.tearDown(); }

    void listsThePresentations_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("listed");
        QTest::newRow("OpenDocument") << "Notices.odp" << true;
        QTest::newRow("PowerPoint 97") << "Lord, Amazing.ppt" << true;
        QTest::newRow("PowerPoint 2007") << "Harvest.Festival.pptx" << true;
        QTest::newRow("PowerPoint show") << "Welcome.pps" << true;
        QTest::newRow("capitals") << "EASTER.PPT" << true;
        QTest::newRow("not a presentation") << "Notes.txt" << false;
    }
    void listsThePresentations()
    {
        QFETCH(QString, file);
        QFETCH(bool, listed);
        QDir folder(powerPointFolder());
        QVERIFY(folder.removeRecursively());
        QVERIFY(QDir().mkpath(folder.path()));
        {
            QFile out(folder.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("a presentation");
        }
        const int rows = gDb->scalar(QStringLiteral("Select count(*) from Chorus")).toInt();

        // What the dialog shows, read while it is open, then Cancel.
        bool seen = false;
        QStringList names;
        QString filter;
        QString shownFolder;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            auto *view = d->findChild<QAbstractItemView *>(QStringLiteral("listView"));
            auto *model = d->findChild<QFileSystemModel *>();
            if (!view || !model)
                return;
            // The folder is read on a thread of the model's: the file comes
            // when it has been read, or a moment passes for one not listed.
            static int ticks = 0;
            const QModelIndex root = view->rootIndex();
            const int count = view->model()->rowCount(root);
            if (count == 0 && ++ticks < 50)
                return;
            ticks = 0;
            poll.stop();
            for (int i = 0; i < count; ++i)
                names << view->model()->index(i, 0, root).data().toString();
            if (auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                filter = types->currentText();
            shownFolder = d->directory().absolutePath();
            seen = true;
            d->reject();
        });
        poll.start();
        f.m->SSTab1->setCurrentIndex(2);
        f.m->editorPanel()->cmdAdd_Click();
        poll.stop();

        QVERIFY2(seen, "the open dialog was shown");
        QCOMPARE(shownFolder, QDir(powerPointFolder()).absolutePath());
        QCOMPARE(filter, QStringLiteral("PowerPoint Presentation(*.ppt;*.pps;*.pptx;*.odp)"));
        QCOMPARE(names, listed ? QStringList{file} : QStringList{});
        // Cancel adds nothing.
        QVERIFY(!f.m->editorPanel()->adding());
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus")).toInt(), rows);
    }
};

QTEST_MAIN(TstPresentationDialog)
#include "tst_presentationdialog.moc"
