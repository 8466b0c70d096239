// What the projection, the small monitor, the notice, the preview and the
// projection's keys see of the main window and change there: its boxes,
// its list's current row and the Bible tab, read and set as the main
// window's own handlers leave them.
#include "live/frmchorus_projectionhost.h"

#include "bible/biblepanel.h"
#include "bible/bibletreemodel.h"
#include "bible/passagelayout.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "library/filterpanel.h"
#include "live/displaypanel.h"
#include "live/noticepanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/datacontrol.h"
#include "platform/desktophelper.h"
#include "platform/resumenext.h"
#include "projection/displaypreview.h"
#include "projection/projectionhost.h"
#include "projection/screen2paging.h"
#include "presentation/presentationpanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QObject>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace {

void echoCursorAtEnd(QLineEdit *box)
{
    box->setCursorPosition(qMin(40, int(box->text().size())));
}

class MainWindowFace : public QObject, public ProjectionHost
{
public:
    explicit MainWindowFace(FrmChorus &w)
        : QObject(&w)
        , m(w)
    {
    }

    QWidget *window() override { return &m; }

    int tab() const override { return m.SSTab1->currentIndex(); }

    bool atRest() const override
    {
        return m.isVisible() && !m.searchPanel()->searchWaiting() && !m.editorPanel()->adding() && !m.editorPanel()->editing();
    }

    QString category() const override
    {
        return m.filterPanel()->currentCategory();
    }

    bool hasCurrentRow() const override { return rs().hasCurrent(); }

    int currentRef() const override
    {
        const jet::Recordset &r = rs();
        return r.hasCurrent() ? r.value(QStringLiteral("Ref")).toInt() : 0;
    }

    bool listAtEnd() const override { return rs().eof(); }

    QString currentPresentationFile() const override
    {
        return rs().value(QStringLiteral("PowerPointFile")).toString();
    }

    Entry entry() const override { return m.editorPanel()->shownEntry(); }

    std::array<QString, 10> parts() const override
    {
        std::array<QString, 10> parts;
        for (std::size_t slot = 0; slot < parts.size(); ++slot)
            parts[slot] = m.editorPanel()->partBoxText(int(slot));
        return parts;
    }

    QString passageBoxText() const override { return m.editorPanel()->passageBoxText(); }

    QString noticeSeconds() const override { return m.noticePanel()->removeAfterText(); }

    Passage passage() const override
    {
        Passage p;
        const EditorPanel::PassageBoxes boxes = m.editorPanel()->passageBoxes();
        p.ref = boxes.ref;
        p.text = boxes.text;
        p.endText = boxes.endText;
        p.bibleName = bp().bibleName();
        p.versePos = bp().lastNode();
        p.selected = bp().selectedBibleNode();
        return p;
    }

    const BibleTree &bibleTree() const override { return bp().bibleModel()->tree(); }

    QString referenceEcho() const override { return bp().referenceText(); }

    void setSizeBox(int points) override { m.editorPanel()->setSizeBox(points); }

    void setEntryTextColour(int colour) override { m.editorPanel()->setTextColour(colour); }

    void setOutlineBox(bool on) override { m.editorPanel()->setOutlineBox(on); }

    void showDisplayMode(bool videoBlanking) override
    {
        if (QLabel *panel = m.displayPanel()->statusPanel(2))
            panel->setText(videoBlanking ? QStringLiteral("Display: video background enabled")
                                         : QStringLiteral("Display: normal"));
    }

    void showHomePageMark(bool shown) override { m.displayPanel()->setHomePageShown(shown); }

    void setLive(bool live) override { m.Live(live); }

    void markPartBoxes(int slot, int scroll) override { m.editorPanel()->markPartBoxes(slot, scroll); }

    void showReferenceEcho(const QString &text, bool cursorAtEnd) override
    {
        QLineEdit *box = referenceBox();
        box->setText(text);
        if (cursorAtEnd)
            echoCursorAtEnd(box);
    }

    void setVersePos(int node) override { bp().setLastNode(node); }

    void restorePassage(int start, int end, const QString &endText) override
    {
        m.editorPanel()->setPassageRefs(start, end);
        m.editorPanel()->setPassageEndText(endText);
        bp().setLastNode(start);
    }

    void setPassageStart(int ref) override { m.editorPanel()->setPassageStart(ref); }

    void setPassageEndText(const QString &endText) override { m.editorPanel()->setPassageEndText(endText); }

    void putBackPassage(int redFrom, int start, int end) override
    {
        BibleTreeModel *model = bp().bibleModel();
        const BibleTree &tree = model->tree();
        for (BibleTreeIndex i = redFrom; tree.contains(i) && tree.foreColor(i) == BibleTree::kRed; --i)
            model->setForeColor(i, i, BibleTree::kBlack);
        m.editorPanel()->setPassageRefs(start, end);
        m.editorPanel()->setPassageText(
            PassageLayout::layOut(tree.tag(start)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        bp().setLastNode(start);
    }

    void clickVerse(int node) override
    {
        step([&] { bp().setCurrentNode(node); });
        step([&] { bp().TreeView1_NodeClick(node); });
    }

    void showLookedUpVerse(int node, bool endFollows) override
    {
        const BibleTree &tree = bp().bibleModel()->tree();
        // The red mark of the verse shown goes, from the selected node on.
        BibleTreeIndex i = bp().selectedBibleNode();
        while (tree.contains(i) && tree.foreColor(i) == BibleTree::kRed) {
            bp().bibleModel()->setForeColor(i, i, BibleTree::kBlack);
            ++i;
        }
        bp().selectBibleNode(node);
        m.editorPanel()->setPassageText(
            PassageLayout::layOut(tree.tag(node)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m.editorPanel()->setPassageRefs(node, node);
        if (tree.parent(node) != 0) {
            m.editorPanel()->setPassageStartText(tree.text(node));
            if (endFollows)
                m.editorPanel()->setPassageEndText(tree.text(node));
        }
    }

    void takeLookedUpVerse(int node) override
    {
        bp().setLastNode(node);
        m.editorPanel()->offerUpdate(true);
    }

    void verseNotFound() override
    {
        QLineEdit *box = referenceBox();
        box->setText(box->text() + QStringLiteral("...?"));
        echoCursorAtEnd(box);
        m.editorPanel()->offerUpdate(false);
    }

    void passageFollowsRow(int ref, const QString &endText) override
    {
        m.editorPanel()->setPassageStart(ref);
        // The tree and the start reference follow the row's own passage.
        step([&] {
            const BibleTreeIndex node = BibleTreeIndex(rs().value(QStringLiteral("BibleRef")).toInt());
            const BibleTree &tree = bp().bibleModel()->tree();
            if (node >= 1 && node <= tree.nodeCount()) {
                bp().selectBibleNode(node);
                m.editorPanel()->setPassageStartText(tree.text(node));
            }
        });
        m.editorPanel()->setPassageEndText(endText);
        bp().Red();
    }

    void storeEntry() override { m.editorPanel()->cmdUpdate_Click(); }
    void noticeOn() override { m.noticePanel()->cmdNotify_Click(); }
    void noticeOff() override { m.noticePanel()->cmdRemove_Click(); }
    void askBibleVerse() override { m.biblePanel()->DoBibleVerse(); }
    void displayIsDefault() override { m.displayPanel()->setDisplayDefault(); }
    void stopShowTimer() override { m.presentationPanel->watchShow(false); }

    void listNext() override
    {
        jet::Recordset &r = rs();
        if (!r.eof()) {
            r.moveNext();
            if (r.eof()) {
                m.datPrimaryRS->refresh();
                r.moveLast();
            }
        } else {
            m.datPrimaryRS->refresh();
        }
    }

    void listPrevious() override
    {
        jet::Recordset &r = rs();
        if (!r.bof()) {
            r.movePrevious();
            if (r.bof())
                m.datPrimaryRS->refresh();
        } else {
            m.datPrimaryRS->refresh();
        }
    }

    QVariant planNumber() const override { return rs().value(QStringLiteral("PlanNumber")); }

    void listToPlanNumber(int number, const QVariant &fallback) override
    {
        jet::Recordset &r = rs();
        r.findFirst(QStringLiteral("PlanNumber=?"), {number});
        if (r.noMatch())
            r.findFirst(QStringLiteral("PlanNumber=?"), {fallback});
    }

    bool listBackToPlanRow() override { return Paging::backToLastPlanRow(rs()); }

    void leaveLive(bool storeSize) override
    {
        if (!screenGeometry().dualScreen) {
            m.SSTab1->show();
            m.show();
        }
        m.Live(false);
        m.presentationPanel->watchShow(false);
        m.displayPanel()->setDisplayDefault(false);
        if (storeSize)
            step([&] { m.editorPanel()->cmdUpdate_Click(); });
        m.displayPanel()->setDisplayDefault();
        m.searchPanel()->clearSearch();
    }

    void showMainWindow() override
    {
        m.show();
        m.Info1->showTaskBar();
    }

    void projectionUnloaded() override
    {
        if (m.displayPanel() && m.displayPanel()->preview())
            m.displayPanel()->preview()->projectionGone();
    }

    void backToMainWindow() override
    {
        m.editorPanel()->SetCancel_Update();
        // Back on the main window also from the task bar, where the operator
        // had it while live: a minimised window is not activated, and the
        // keys would go nowhere.
        if (m.isMinimized())
            m.setWindowState(m.windowState() & ~Qt::WindowMinimized);
        m.raise();
        m.activateWindow();
        m.entryListPanel()->grid()->setFocus();
        m.editorPanel()->restartPreviewDelay();
    }

    void liveEnded() override
    {
        m.Live(false);
        m.presentationPanel->stopReturnWatch();
    }

private:
    jet::Recordset &rs() const { return m.datPrimaryRS->recordset(); }
    BiblePanel &bp() const { return *m.biblePanel(); }
    // The Bible tab's reference box, where the projection's typed
    // reference is echoed with its caret.
    QLineEdit *referenceBox() const { return bp().findChild<QLineEdit *>(QStringLiteral("txtSetBible")); }

    FrmChorus &m;
};

} // namespace

ProjectionHost *makeProjectionHost(FrmChorus &w)
{
    return new MainWindowFace(w);
}
