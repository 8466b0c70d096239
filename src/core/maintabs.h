#pragma once
// What the main window's tabs show and allow, and what its activation and
// resizing do to a running slide show and the task bar, without the window
// itself. frmchorus_tabs.cpp and frmchorus_activate.cpp apply these.
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace MainTabs {

// The tabs of SSTab1; 0 to 3 are also the entry kinds.
enum Tab { Songs = 0, Bible = 1, PowerPoint = 2, Liturgy = 3, MessageAlert = 4 };

// The Copy item of the list's pop-up menu and the tool-tips of Add and
// Edit on a tab; a tool-tip without a value is left as it is.
struct TabTexts
{
    QString copyCaption;
    bool copyEnabled = true;
    std::optional<QString> addToolTip;
    std::optional<QString> editToolTip;
};
TabTexts textsFor(int tab);

// The controls of the entry header, each field with its label.
enum HeaderControl {
    Title, TitleLabel,
    Key, KeyLabel,
    Copyright,
    Label12,      // "Copyright:" or "Start:"
    StartVerse,   // txtBCV
    Music,
    Label10,      // "Music:" or "End:"
    EndVerse,     // txtBCV2
    Author, AuthorLabel,
    Scripture,
    Fonts, FontLabel,
    FontSize, FontSizeLabel,
    Sequence, SequenceLabel,
    Comments, CommentsLabel,
    FramePP, FrameDisplay, FrameCat,
    HeaderControlCount
};

// Covered: the control keeps its state; it lies under a shown frame or box.
enum class Placement { Shown, Hidden, Covered };

struct HeaderLayout
{
    std::array<Placement, HeaderControlCount> placement{};
    // Texts of lblLabels(12) and lblLabels(10); empty: left as they are.
    QString label12;
    QString label10;
};
HeaderLayout headerFor(int tab);

// A Boolean column of the current row; Null counts as False.
bool isTrue(const QVariant &value);

// The running show's folder: the presentation's folder path lower-cased
// with one trailing separator removed; empty when it cannot be read.
QString showFolder();
// Whether a row's presentation file (Null: none) is the running
// presentation, compared without regard to case. Throws PresentationGone
// when the running presentation cannot be read.
bool isRunningPresentation(const QVariant &powerPointFile);

// Activation steps 5 and 6 on the running show. Returns false when the main
// window must give the keyboard back at once: the show is black or white,
// or its view cannot be read.
bool steerShowOnActivation(bool timedSlides, bool showHeld);

// What resizing asks of the desktop helper on a primary screen of the
// given height in pixels.
enum class TaskBarRequest { None, Show, Hide };
TaskBarRequest taskBarOnResize(bool minimised, bool maximised, int primaryHeightPixels, bool showTaskBar);

// The main window's captions.
inline const QString kCaption = QStringLiteral("Cantiva");
inline const QString kLiveCaption = QStringLiteral("Cantiva  [LIVE]");
inline const QString kLoadingPowerPointCaption = QStringLiteral("Loading PowerPoint");
inline const QString kFromPP = QStringLiteral("from PP");

// Height of the main window while it works, twips.
constexpr int kWorkingHeight = 9120;
// Help contexts.
constexpr int kBibleHelpContext = 1020;
// The verse panel's last position.
constexpr int kVersePanelBottom = 76;
// Where the caret goes in the notice text: its end (it holds at most 100).
constexpr int kNoticeCaret = 100;

} // namespace MainTabs
