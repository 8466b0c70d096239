// The Bible tab: its controls, loading a Bible into the verse tree, the
// tree's Index button and the Bible version menu.
#include "bible/biblepanel.h"

#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/busycursor.h"
#include "platform/msgbox.h"
#include "platform/named.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "projection/projectionstate.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {
// One frame of a 60 Hz screen, in milliseconds.
constexpr qint64 kFrameMs = 16;

} // namespace

BiblePanel::BiblePanel(Host host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("biblePanel"));
    buildControls();
}

BiblePanel::~BiblePanel() = default;

void BiblePanel::buildControls()
{
    lblWhichBible = named(Twips::placed(new QLabel(this), 120, 60, 3000, 255), "lblWhichBible");
    cmdCollapse = named(Twips::placed(new QPushButton(QStringLiteral("Index"), this), 3480, 30, 975, 315),
                        "cmdCollapse");
    TreeView1 = named(Twips::placed(new QTreeView(this), 120, 420, 4335, 4320), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setUniformRowHeights(true);
    m_bibleModel = new BibleTreeModel(this);
    TreeView1->setModel(m_bibleModel);
    txtBibleLoaded = named(Twips::placed(new QLineEdit(QStringLiteral("Bible Not Loaded"), this), 720, 2280, 3135, 315),
                           "txtBibleLoaded");
    txtBibleLoaded->setFrame(false);
    txtBibleLoaded->setAlignment(Qt::AlignCenter);
    txtBibleLoaded->setReadOnly(true);
    FrameSearchBible = named(Twips::placed(new QGroupBox(QStringLiteral("Search"), this), 120, 4800, 4335, 735),
                             "FrameSearchBible");
    FrameSetBible = named(Twips::placed(new QGroupBox(QStringLiteral("Reference"), this), 120, 5580, 4335, 735),
                          "FrameSetBible");

    connect(cmdCollapse, &QPushButton::clicked, this, &BiblePanel::cmdCollapse_Click);
    connect(TreeView1, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        const BibleTreeIndex node = BibleTreeModel::treeIndex(index);
        m_bibleModel->setExpanded(node, true);
        ExpandNode(node);
    });
    connect(TreeView1, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        m_bibleModel->setExpanded(BibleTreeModel::treeIndex(index), false);
    });
}

void BiblePanel::addVersionItems(QMenu *menu)
{
    for (int i = 0; i < int(mnuBibleVersion.size()); ++i) {
        mnuBibleVersion[i] = menu->addAction(QString());
        mnuBibleVersion[i]->setObjectName(QStringLiteral("mnuBibleVersion%1").arg(i));
        mnuBibleVersion[i]->setVisible(false);
        connect(mnuBibleVersion[i], &QAction::triggered, this, [this, i] { mnuBibleVersion_Click(i); });
    }
}

QString BiblePanel::bibleName() const
{
    return lblWhichBible->text();
}

void BiblePanel::clearBible()
{
    m_bibleModel->clear();
    lFirstNTNode = BibleTree::kNoNewTestament;
    lblWhichBible->clear();
    txtBibleLoaded->setText(QStringLiteral("Bible Not Loaded"));
    txtBibleLoaded->show();
}

void BiblePanel::setEditing(bool on, const QColor &referenceBack)
{
    QPalette p = txtSetBible->palette();
    p.setColor(QPalette::Base, referenceBack);
    txtSetBible->setPalette(p);
    txtSetBible->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdCollapse, TreeView1, FrameSearchBible, FrameSetBible})
        w->setEnabled(on);
}

void BiblePanel::focusTree()
{
    TreeView1->setFocus();
}

void BiblePanel::focusReference()
{
    txtSetBible->setFocus();
}

void BiblePanel::FillBibleMenu()
{
    const QStringList names = BibleTree::bibleMenuNames(ProgramFolder());
    for (int i = 0; i < int(mnuBibleVersion.size()); ++i) {
        const bool used = i < names.size();
        mnuBibleVersion[i]->setText(used ? names.at(i) : QString());
        mnuBibleVersion[i]->setVisible(used);
    }
}

void BiblePanel::LoadBible(const QString &sBible)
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
        bibleState().loaded = false;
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
    bibleState().loaded = true;
    txtBibleLoaded->hide();
    BusyCursor::setNormal();
}

void BiblePanel::LoadTree(const QString &dbase)
{
    m_bibleModel->clear();
    if (appState().starting)
        frmSplash()->setProgress(2);
    BibleTree::RowRead progress;
    int lastBook = -1;
    QElapsedTimer sincePaint;
    if (appState().starting) {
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
    emit treeLoaded();
}

void BiblePanel::ExpandNode(BibleTreeIndex node)
{
    if (projectionState().screenDriven)
        return;
    bible.lPos = node;
    const BibleTree &tree = m_bibleModel->tree();
    if (tree.text(tree.firstSibling(node)) == tree.rootText() && tree.parent(node) == 0)
        m_bibleModel->setExpandedImage(node, BibleImage::OpenBible);
    else if (tree.childCount(node) > 0)
        m_bibleModel->setExpandedImage(node, BibleImage::Book);
}

void BiblePanel::cmdCollapse_Click()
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

void BiblePanel::mnuBibleVersion_Click(int index)
{
    if (index < 0 || index >= int(mnuBibleVersion.size()))
        return;
    BusyCursor::setBusy();
    // An entry held for Update or Cancel stays on its own tab: the Bible
    // tab would show it in the passage boxes and store it as a passage.
    const bool held = m_host.entryHeld();
    if (!held)
        emit bibleTabWanted();
    const QString name = mnuBibleVersion[index]->text();
    LoadBible(name);
    bibleState().name = name;
    if (!held)
        emit passagesWanted();
    BusyCursor::setNormal();
}
