#pragma once
// The main window's entry editor as a test reaches it: its controls found
// by their object names (each named after its field), as the operator
// finds them on the window, and its panel's own calls for the rest.
#include "common/windowcontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <type_traits>

struct EditorControls {
    QLineEdit *txtTitle, *txtKey, *txtCopyright, *txtBCV, *txtMusic, *txtBCV2, *txtAuthor, *txtFontSize, *txtSequence,
        *txtComments;
    QPlainTextEdit *txtScripture;
    QComboBox *lstFonts;
    QGroupBox *FrameDisplay;
    QPushButton *cmdFore, *cmdBack, *cmdPicture;
    QCheckBox *chkOutline;
    QFrame *Picture1;
    QLabel *Image1, *lblTest, *lblTest2;
    // The bound values with no box shown.
    QLineEdit *txtRef, *txtBibleEndRef, *txtFont, *txtView, *txtTitleX;
    QLabel *lblPictureFile, *lblForeColor, *lblBackColor;
    QFrame *Picture2_6;
    std::array<QPlainTextEdit *, 10> txtVerse;
    // 0 to 9 the verse panel's letters, 10 to 23 the header's labels (null
    // where the header has none).
    std::array<QLabel *, 24> lblLabels;
    QScrollBar *VScroll1;
    QPlainTextEdit *txtLiturgy, *txtLiturgyCover;
    QPushButton *cmdAdd, *cmdEdit, *cmdUpdate, *cmdCancel;
    QAction *mnuAdd, *mnuEditSong, *mnuUpdate, *mnuCancel, *mnuCopySong, *mnuCut, *mnuCopy, *mnuPaste;
    // The preview's delay after the list has come to rest.
    QTimer *Timer3;
};

// The editor's controls on the main window `window`: its boxes and
// buttons among the window's central controls, its items on the window's
// menus, its timer on the editor's panel.
inline EditorControls editorControls(const QObject *window)
{
    const auto *main = qobject_cast<const QMainWindow *>(window);
    const QObject *boxes = main && main->centralWidget() ? main->centralWidget() : window;
    const QObject *panel = controls::control<QObject>(window, "editorPanel");
    const auto box = [boxes](auto *&c, const char *name) {
        c = controls::control<std::remove_reference_t<decltype(*c)>>(boxes, name);
    };
    EditorControls e{};
    box(e.txtTitle, "txtTitle");
    box(e.txtKey, "txtKey");
    box(e.txtCopyright, "txtCopyright");
    box(e.txtBCV, "txtBCV");
    box(e.txtMusic, "txtMusic");
    box(e.txtBCV2, "txtBCV2");
    box(e.txtAuthor, "txtAuthor");
    box(e.txtFontSize, "txtFontSize");
    box(e.txtSequence, "txtSequence");
    box(e.txtComments, "txtComments");
    box(e.txtScripture, "txtScripture");
    box(e.lstFonts, "lstFonts");
    box(e.FrameDisplay, "FrameDisplay");
    box(e.cmdFore, "cmdFore");
    box(e.cmdBack, "cmdBack");
    box(e.cmdPicture, "cmdPicture");
    box(e.chkOutline, "chkOutline");
    box(e.Picture1, "Picture1");
    e.Image1 = controls::control<QLabel>(e.Picture1, "Image1");
    e.lblTest = controls::control<QLabel>(e.Picture1, "lblTest");
    e.lblTest2 = controls::control<QLabel>(e.Picture1, "lblTest2");
    box(e.txtRef, "txtRef");
    box(e.txtBibleEndRef, "txtBibleEndRef");
    box(e.txtFont, "txtFont");
    box(e.txtView, "txtView");
    box(e.txtTitleX, "txtTitleX");
    box(e.lblPictureFile, "lblPictureFile");
    box(e.lblForeColor, "lblForeColor");
    box(e.lblBackColor, "lblBackColor");
    box(e.Picture2_6, "Picture2_6");
    for (std::size_t i = 0; i < e.txtVerse.size(); ++i)
        e.txtVerse[i] = controls::control<QPlainTextEdit>(e.Picture2_6, qPrintable(QStringLiteral("txtVerse%1").arg(i)));
    for (std::size_t i = 0; i < e.lblLabels.size(); ++i)
        e.lblLabels[i] = boxes->findChild<QLabel *>(QStringLiteral("lblLabels%1").arg(i));
    box(e.VScroll1, "VScroll1");
    box(e.txtLiturgy, "txtLiturgy");
    box(e.txtLiturgyCover, "txtLiturgyCover");
    box(e.cmdAdd, "cmdAdd");
    box(e.cmdEdit, "cmdEdit");
    box(e.cmdUpdate, "cmdUpdate");
    box(e.cmdCancel, "cmdCancel");
    const auto item = [window](QAction *&a, const char *name) { a = controls::control<QAction>(window, name); };
    item(e.mnuAdd, "mnuAdd");
    item(e.mnuEditSong, "mnuEditSong");
    item(e.mnuUpdate, "mnuUpdate");
    item(e.mnuCancel, "mnuCancel");
    item(e.mnuCopySong, "mnuCopySong");
    item(e.mnuCut, "mnuCut");
    item(e.mnuCopy, "mnuCopy");
    item(e.mnuPaste, "mnuPaste");
    e.Timer3 = controls::control<QTimer>(panel, "Timer3");
    return e;
}
