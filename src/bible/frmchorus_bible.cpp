// The main window's Bible tree: loading a Bible and the Bible menu.
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/busycursor.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

namespace {
// One frame of a 60 Hz screen, in milliseconds.
constexpr qint64 kFrameMs = 16;
} // namespace

void FrmChorus::FillBibleMenu()
{
    const QStringList names = BibleTree::bibleMenuNames(ProgramFolder());
    for (int i = 0; i < int(mnuBibleVersion.size()); ++i) {
        const bool used = i < names.size();
        mnuBibleVersion[i]->setText(used ? names.at(i) : QString());
        mnuBibleVersion[i]->setVisible(used);
    }
}

void FrmChorus::LoadBible(const QString &sBible)
{
    BusyCursor::setBusy();
    txtBibleLoaded->setText(QStringLiteral("Loading ") + sBible);
    txtBibleLoaded->show();
    txtBibleLoaded->repaint();
    lblWhichBible->setText(sBible);
    QApplication::processEvents();

    // A Bible that cannot be opened or read leaves no tree behind, and no
    // name of its own on the Bible tab; the operator is told why.
    auto notLoaded = [this, &sBible](const QString &why) {
        gBibleDb.reset();
        m_bibleModel->clear();
        lFirstNTNode = BibleTree::kNoNewTestament;
        gBibleLoaded = false;
        lblWhichBible->setText(QString());
        txtBibleLoaded->setText(QStringLiteral("Bible Not Loaded"));
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("The Bible '") + sBible + QStringLiteral("' could not be loaded:\r\n") + why,
               MsgButtons::OK, MsgIcon::Exclamation);
    };

    const QString path = ProgramPath(sBible + QStringLiteral(".bdb"));
    try {
        gBibleDb.reset();
        gWs = &jet::Workspace::defaultWorkspace();
        gBibleDb = openBibleDatabase(*gWs, path);
        // A database without the verse table is no Bible.
        gBibleDb->scalar(QStringLiteral("Select count(*) from Bible"));
    } catch (const jet::Error &e) {
        notLoaded(e.description());
        return;
    }

    LoadTree(path);
    if (m_bibleModel->tree().isEmpty()) {
        notLoaded(QStringLiteral("It holds no verses."));
        return;
    }
    if (m_bibleModel->tree().nodeCount() >= 2)
        TreeView1->scrollTo(m_bibleModel->modelIndex(2));
    gBibleLoaded = true;
    txtBibleLoaded->hide();
    BusyCursor::setNormal();
}

void FrmChorus::LoadTree(const QString &dbase)
{
    m_bibleModel->clear();
    if (gStarting)
        frmSplash()->setProgress(2);
    BibleTree::RowRead progress;
    int lastBook = -1;
    QElapsedTimer sincePaint;
    if (gStarting) {
        sincePaint.start();
        progress = [&lastBook, &sincePaint](int bookref) {
            if (bookref == lastBook)
                return;
            lastBook = bookref;
            // The bar paints itself at once on every new value, and the
            // books come far faster than a screen shows frames: within a
            // frame of the last paint the value is only marked for the
            // next paint.
            QProgressBar *bar = frmSplash()->Prog;
            const bool paintNow = sincePaint.elapsed() >= kFrameMs;
            if (!paintNow)
                bar->setUpdatesEnabled(false);
            frmSplash()->setProgress(6 + bookref / 1000);
            if (!paintNow)
                bar->setUpdatesEnabled(true);
            else
                sincePaint.start();
        };
    }
    if (!gBibleDb || !m_bibleModel->load(gBibleDb->connection(), BibleTree::displayNameForFile(dbase), progress))
        m_bibleModel->clear();
    lFirstNTNode = m_bibleModel->tree().firstNewTestamentNode();
    // An entry held for Update or Cancel keeps Add waiting.
    if (!entryHeld())
        cmdAdd->setEnabled(true);
}

void FrmChorus::ExpandNode(BibleTreeIndex node)
{
    if (gScreenDriven)
        return;
    bible.lPos = node;
    const BibleTree &tree = m_bibleModel->tree();
    if (tree.text(tree.firstSibling(node)) == tree.rootText() && tree.parent(node) == 0)
        m_bibleModel->setExpandedImage(node, BibleImage::OpenBible);
    else if (tree.childCount(node) > 0)
        m_bibleModel->setExpandedImage(node, BibleImage::Book);
}

void FrmChorus::cmdCollapse_Click()
{
    BusyCursor::setBusy();
    TreeView1->collapseAll();
    const QModelIndex root = m_bibleModel->modelIndex(1);
    if (root.isValid())
        TreeView1->expand(root);
    if (m_bibleModel->tree().nodeCount() >= 2)
        TreeView1->scrollTo(m_bibleModel->modelIndex(2));
    BusyCursor::setNormal();
}

void FrmChorus::mnuBibleVersion_Click(int index)
{
    if (index < 0 || index >= int(mnuBibleVersion.size()))
        return;
    BusyCursor::setBusy();
    // An entry held for Update or Cancel stays on its own tab: the Bible
    // tab would show it in the passage boxes and store it as a passage.
    const bool held = entryHeld();
    if (SSTab1->currentIndex() != 1 && !held) {
        SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
    }
    const QString name = mnuBibleVersion[index]->text();
    LoadBible(name);
    gBibleName = name;
    if (!held)
        SelectedTab();
    BusyCursor::setNormal();
}
