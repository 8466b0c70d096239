// The current entry change: what follows a row of the list becoming the
// current entry, and the check before the data control leaves a row.
#include "bible/bibletreemodel.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "library/categorystore.h"
#include "library/entrylist.h"
#include "library/projectionlink.h"
#include "pictures/picturepath.h"
#include "platform/defaultbutton.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/widgetcolour.h"
#include "presentation/slidestepper.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace {

// A colour number kept as decimal text; nothing for an empty or
// non-numeric text.
std::optional<QColor> colourOf(const QString &text)
{
    const auto n = NumberText::toWholeNumber(text);
    if (!n)
        return std::nullopt;
    return EntryList::colourFromNumber(*n);
}

int numberOf(const QString &text)
{
    return int(NumberText::leadingNumber(text));
}

// Whether the current row's entry is still in its table. Every stored
// entry has its Ref; a row gone from the table reads without one.
bool entryStored(jet::Recordset &rs)
{
    const QVariant ref = rs.value(QStringLiteral("Ref"));
    const auto db = rs.database();
    if (ref.isNull() || !db)
        return false;
    return db->scalar(QStringLiteral("Select count(*) from Chorus where Ref = ?"), {ref}).toInt() > 0;
}

} // namespace

void FrmChorus::datPrimaryRS_OnRecordChange()
{
    if (gInRecordChange)
        return;
    jet::Recordset &rs = datPrimaryRS->recordset();
    const bool current = rs.hasCurrent();
    const bool empty = rs.recordCount() == 0;

    if (!gFormLoading)
        BusyCursor::setNormal();
    if (editor.bAdding) {
        step([&] {
            txtFontSize->setText(QString::number(gDefFontSize));
            txtFont->setText(gDefFont);
            lstFonts->setCurrentIndex(lstFonts->findText(gDefFont));
            lblBackColor->setText(QString::number(gDefBackColour));
            lblForeColor->setText(QString::number(gDefForeColour));
        });
    }
    txtSetBible->clear();
    gInRecordChange = true;
    entryList.bPreviewPending = false;
    Timer3->stop();

    // The entry's font as stored, in the list and the look label.
    step([&] {
        if (!gFormLoading)
            selectEntryFont();
    });
    step([&] {
        if (current) {
            const double size = NumberText::leadingNumber(txtFontSize->text());
            if (size > 0) {
                QFont f = lblTest->font();
                f.setPointSizeF(size);
                lblTest->setFont(f);
            }
        } else {
            lblTest2->setText(QString());
        }
    });
    for (QLabel *l : {lblTest, lblTest2}) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(false);
        l->setFont(f);
    }
    // A change typed while browsing went with the entry left: the window
    // browses again, also after a move of the projection's.
    if (!gScreenDriven || editor.bBrowseChange)
        SetCancel_Update();

    // Commands by the list's content.
    if (empty) {
        DBList1->setToolTip(QStringLiteral("You must have an item listed first."));
        mnuEdit->menuAction()->setEnabled(false);
        mnuPrint->menuAction()->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{cmdEdit, cmdBack, cmdFore, cmdPicture, cmdViewFilter,
                                                            cmdViewCats})
            w->setEnabled(false);
        mnuFilter->setEnabled(false);
    } else {
        DBList1->setToolTip(QString());
        mnuEdit->menuAction()->setEnabled(true);
        mnuPrint->menuAction()->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{cmdEdit, cmdBack, cmdFore, cmdPicture, cmdViewFilter,
                                                            cmdViewCats})
            w->setEnabled(true);
        mnuFilter->setEnabled(true);
        step([&] {
            const bool usable = gPPShowRunning && !gNoPowerPoint;
            const QList<QWidget *> showButtons{cmdBlack, cmdDone, cmdPause, cmdContinue, UpDown1};
            const bool showOfThis = usable && current
                                    && rs.value(QStringLiteral("Title")).toString().compare(entryList.sShowTitle,
                                                                                            Qt::CaseInsensitive)
                                           == 0;
            for (QWidget *w : showButtons)
                w->setEnabled(showOfThis);
            optManual->setEnabled(usable && !showOfThis);
            optTimed->setEnabled(usable && !showOfThis);
            if (showOfThis) {
                cmdEdit->setEnabled(false);
                cmdAdd->setEnabled(false);
            }
            if (SSTab1->currentIndex() == 2 && !gPPShowRunning) {
                optManual->setEnabled(true);
                optTimed->setEnabled(true);
            }
        });
    }
    for (int t = 0; t <= 3; ++t)
        SSTab1->setTabEnabled(t, true);

    // The preview's colours and background picture.
    step([&] {
        auto colourCopy = [&] {
            if (const auto back = colourOf(lblBackColor->text())) {
                for (QWidget *w : std::initializer_list<QWidget *>{lblTest, lblTest2, Picture1})
                    WidgetColour::setBack(w, *back);
            }
            if (const auto fore = colourOf(lblForeColor->text())) {
                WidgetColour::setFore(lblTest, *fore);
                WidgetColour::setFore(lblTest2, *fore);
            }
        };
        auto opaque = [&](bool on) {
            lblTest->setAutoFillBackground(on);
            lblTest2->setAutoFillBackground(on);
        };
        const QString key = lblPictureFile->text();
        if (key.isEmpty()) {
            opaque(true);
            if (current)
                colourCopy();
            Image1->clear();
        } else if (!PicturePath::resolve(ProgramFolder(), key).isEmpty()) {
            opaque(false);
            colourCopy();
            if (!(gScreenDriven && !gDualScreen)) {
                entryList.bPreviewPending = true;
                Timer3->start();
            }
        } else {
            // The picture is gone: the entry falls back to its colours,
            // and the row forgets the file when it is left.
            opaque(true);
            lblPictureFile->setText(QString());
            colourCopy();
            Image1->clear();
        }
    });

    if (gFormLoading) {
        gInRecordChange = false;
        return;
    }

    step([&] {
        if (current && !rs.value(QStringLiteral("Ref")).isNull()) {
            Data2->setRecordSource(CategoryStore::entryCategoriesSql(),
                                   {rs.value(QStringLiteral("Ref"))});
            Data2->refresh();
        }
    });

    step([&] {
        gLastBibleRef = numberOf(txtRef->text());
        gBibleStartRef = numberOf(txtRef->text());
        gBibleEndRef = numberOf(txtBibleEndRef->text());
        if (numberOf(txtRef->text()) != 0 && gBibleLoaded) {
            const int end = rs.value(QStringLiteral("BibleEndRef")).toInt();
            if (bibleModel()->tree().contains(end)) {
                gBibleEndText = bibleModel()->tree().text(end);
                txtBCV2->setText(gBibleEndText);
            }
        }
    });

    step([&] { BibleSong(); });

    step([&] {
        switch (SSTab1->currentIndex()) {
        case 1:
            if (editor.bAdding)
                txtBCV2->setText(txtBCV->text());
            if (!gBibleEndText.isEmpty())
                txtBCV2->setText(gBibleEndText);
            else
                gBibleEndText = txtBCV2->text();
            ProjectionLink::setAllowNextPage(false);
            if (gBibleLoaded && !editor.bAdding)
                mnuEdit->menuAction()->setEnabled(true);
            if (!gBibleLoaded)
                mnuEdit->menuAction()->setEnabled(false);
            break;
        case 0: {
            const bool bare = txtVerse[0]->toPlainText().isEmpty() && txtVerse[8]->toPlainText().isEmpty()
                              && txtVerse[9]->toPlainText().isEmpty();
            const int value = bare ? 57 : 0;
            if (VScroll1->value() != value)
                VScroll1->setValue(value);
            break;
        }
        case 3:
            txtLiturgyCover->hide();
            break;
        default:
            break;
        }
    });

    if (!ProjectionLink::screen2Visible() && gShowMonitor && gDualScreen) {
        gDisplayShown = false;
        if (gSmallScreenShown)
            ProjectionLink::unloadLabelSequence();
    }

    gInRecordChange = false;
    DefaultButton::set(cmdDisplay);
    if (!gScreenDriven) {
        if (empty)
            DoNotEnable();
        else
            DoEnable();
    }
    if (SSTab1->currentIndex() == 1 && !gBibleLoaded) {
        cmdEdit->setEnabled(false);
        cmdAdd->setEnabled(false);
    }
    if (SSTab1->currentIndex() == 2 && gNoPowerPoint) {
        cmdEdit->setEnabled(false);
        cmdAdd->setEnabled(false);
        mnuAdd->setEnabled(false);
        mnuEdit->menuAction()->setEnabled(false);
    }
    step([&] {
        const QVariant liturgy = current ? rs.value(QStringLiteral("Liturgy")) : QVariant();
        if (liturgy.isValid() && !liturgy.isNull()) {
            if (liturgy.toLongLong() != 0) {
                VScroll1->setValue(76);
                VScroll1->setEnabled(false);
            } else {
                VScroll1->setEnabled(true);
            }
        } else {
            VScroll1->setEnabled(true);
        }
    });
    if (entryList.bSearchHighlight)
        FindText();
    gShowAltDown = false;
}

void FrmChorus::datPrimaryRS_OnRecordValidate(int &, bool &save)
{
    if (entryList.bDiscardNextSave) {
        entryList.bDiscardNextSave = false;
        save = false;
    }
    if (gCancelSave) {
        save = false;
        gCancelSave = false;
        return;
    }
    // What was typed into the boxes open while browsing is stored by Update
    // alone: leaving the entry outside an add or edit drops it.
    if (save && !editor.bAdding && !editor.bEditing) {
        bool dropped = false;
        for (QLineEdit *box : browseBoxes()) {
            if (datPrimaryRS->dataChanged(box)) {
                datPrimaryRS->setDataChanged(box, false);
                dropped = true;
            }
        }
        if (dropped)
            save = datPrimaryRS->anyDataChanged();
    }
    cmdUpdate->setEnabled(false);
    cmdCancel->setEnabled(false);
    mnuUpdate->setEnabled(false);
    mnuCancel->setEnabled(false);
    step([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        // Whether it is Null, without reading a long one whole. An entry
        // deleted under the list (the rest of the list deleted with it, in
        // chunks) reads as Nulls too: it is not there to be given an
        // author, and storing one could only fail with "Record is deleted.".
        if (rs.hasCurrent() && rs.value(rs.fieldIndex(QStringLiteral("Author")), 0, nullptr).isNull()
            && (rs.editMode() == jet::Recordset::EditAdd || entryStored(rs))) {
            if (rs.editMode() == jet::Recordset::EditNone)
                rs.edit();
            rs.setValue(QStringLiteral("Author"), QString());
            save = true;
        }
    });
    step([&] {
        if (txtRef->text() != QLatin1String("0") && gLastBibleRef != 0)
            txtRef->setText(QString::number(gLastBibleRef));
    });
    step([&] {
        if (NumberText::leadingNumber(txtRef->text()) > NumberText::leadingNumber(txtBibleEndRef->text()))
            txtBibleEndRef->setText(txtRef->text());
    });
}
