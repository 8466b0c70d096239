#pragma once
// The plan preview and editor ("Service Plan Preview/Edit"): the plan as a
// document for the coming Sunday that the operator can edit, print, save
// as rich text and e-mail. Its controls keep the names the program uses.
#include "platform/smtpmail.h"
#include "reports/planprintoptions.h"

#include <QDialog>
#include <QSize>

#include <functional>
#include <optional>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTextEdit;
class QToolBar;
class FrmMail;

class FrmPreview : public QDialog
{
    Q_OBJECT
public:
    FrmPreview(QWidget *parent = nullptr);
    ~FrmPreview() override;

    // The load: builds the document. False when the plan is empty ("Nothing
    // to preview."): the window is not to be shown.
    bool Form_Load();

    // The controls, one line a kind; RTB is the document.
    QToolBar *tbToolBar = nullptr;
    QLineEdit *txtTitle = nullptr, *txtPrints = nullptr, *txtCopies = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QComboBox *cmbFontColor = nullptr, *cmbFontName = nullptr, *cmbFontSize = nullptr;
    QRadioButton *optPortrait = nullptr, *optLand = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdMult = nullptr, *cmdOne = nullptr;
    QTextEdit *RTB = nullptr;
    QStatusBar *sbStatusBar = nullptr;

    // The tool bar's button of a key ("open", "Bold", "Center", ...).
    QAction *button(const QString &key) const;

    void tbToolBar_ButtonClick(const QString &key);
    void RTB_SelChange();
    void cmbFontColor_Click();
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void cmdMult_Click();
    void cmdOne_Click();
    void DTPicker1_GotFocus();
    void DTPicker1_Change();
    void DateChange();
    void optPortrait_Click() { setOrientation(1); }
    void optLand_Click() { setOrientation(2); }
    void SendMail();

    // What the load reads: the print options, and today for the date.
    PlanPrintOptions options;
    // The print dialog's choices, taken instead of the stored options and
    // the next Sunday when set before the load.
    std::optional<PlanPrintOptions> presetOptions;
    bool bColourBoxFocus = false;
    QString sMaster;               // rich text of the master copy
    int iHeadingStart = -1;
    int iHeadingLength = 0;
    bool bDateChanging = false;

    // Test hooks: today's date, the file dialogs (empty: Cancel), the
    // mail password prompt.
    static std::function<QDate()> today;
    static std::function<QString(bool save)> chooseRtfFile;
    static std::function<QString(const QString &user)> askPassword;
    // Shows the recipients window modally.
    static std::function<void(FrmMail &)> showMailWindow;
    // How long a send may take, in seconds (tests shorten it).
    static inline int sendTimeoutSeconds = 60;

    // Whether the window is in single (one list) mode.
    bool singleMode() const;
    // The attachment file of a mail sent on `day`.
    static QString attachmentPath(const QDate &day, bool rtf);
    // The box shown while a mail is being sent, else null.
    QProgressDialog *sendingBox() const { return m_sending; }

private:
    void buildControls();
    // 1 portrait, 2 landscape: the program's printer turns the paper.
    void setOrientation(int orientation);
    void applyGeometry();
    // Sizes the window to show the plan, within the operator's monitor.
    void fitToMonitor();
    static constexpr QSize kFrameAllowance{16, 48};
    static constexpr QSize kMinimumBox{320, 160};
    void printDocument();
    void findHeading(const QDate &date);
    Smtp::Result sendInBackground(const Smtp::Server &server, const Smtp::Message &message);
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    QDate m_shownDate; // the date the heading shows
    QProgressDialog *m_sending = nullptr;
    bool bLoading = false;
};

// The password of the mail logon, held for this session only.
QString &MailSessionPassword();
