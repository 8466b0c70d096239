#pragma once
// The splash window: shown while the program starts, with a progress bar
// and a status line that the start-up steps write; also the About box,
// where the progress bar is hidden and OK closes the window.
#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;

class FrmSplash : public QWidget
{
    Q_OBJECT
public:
    FrmSplash();
    ~FrmSplash() override;

    void formLoad();
    void formUnload();

    // Start-up progress: the value of the bar and the status line, which
    // is repainted at once.
    void setProgress(int value);
    void setStatus(const QString &text);

    QFrame *Frame1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image1_0 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblEmail = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QLineEdit *txtFocus = nullptr;
    QProgressBar *Prog = nullptr;
    QLabel *lblProg = nullptr;
    QPushButton *cmdOK = nullptr;

public slots:
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The one splash window: loads it when needed.
FrmSplash *frmSplash();
bool frmSplashLoaded();
void unloadFrmSplash();
