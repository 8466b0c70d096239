#pragma once
// The main window's Message - Alert tab: the notice text and its sample,
// the delay before it is taken away, its font, size and colours, its
// place at the top or bottom of the projection, and Show and Remove, which
// slide the notice in over the projection and out again. It owns these
// controls and the notice's state; the main window, the projection and the
// slide show reach them through the calls below.
#include <QWidget>

#include <array>
#include <functional>

class EventHook;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace StartupSettings {
struct NoticeSettings;
}
namespace ShutdownSettings {
struct Notice;
}

class NoticePanel : public QWidget
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The keys belong to the projection (LIVE is shown), and the switch
        // that hands them over.
        std::function<bool()> live;
        std::function<void(bool)> setLive;
        // Display as the button Enter presses, or not.
        std::function<void(bool)> setDisplayDefault;
        // The Message - Alert tab is the one shown.
        std::function<bool()> tabShown;
        // The watch over a running slide show on or off.
        std::function<void(bool)> watchShow;
        // The next activation of the window follows a notice over a show.
        std::function<void()> markFromShow;
    };

    explicit NoticePanel(Host host, QWidget *parent = nullptr);
    ~NoticePanel() override;

    // Show slides the notice in over the projection (or the running show);
    // Remove slides it out (ignored while a removal runs).
    void cmdNotify_Click();
    void cmdRemove_Click();

    // The start-up's notice settings shown in the controls; the values the
    // shutdown writes back.
    void applySettings(const StartupSettings::NoticeSettings &notice);
    ShutdownSettings::Notice settings() const;
    // The font list filled with `families`.
    void setFontList(const QStringList &families);
    // The font list shows the sample's face: a family this system lacks (or
    // knows by a stand-in) is shown as the face it is drawn in.
    void showSampleFont();
    // The notice text gets the focus with the caret at `caret` (at most its
    // end).
    void focusNoticeText(int caret);
    // The delay box's text ("Remove Message After").
    QString removeAfterText() const;
    // The notice text box, which takes the program's general font.
    QWidget *noticeTextBox() const;

signals:
    // Pause typed into the delay box: the keys go back.
    void pauseTyped();

private:
    void buildControls();
    void connectControls();
    bool focusEvent(QObject *watched, QEvent *event);
    void handBackKeys();
    void setMessageColours(int back, int fore);
    void cmdMessageBack_Click();
    void cmdMessageFore_Click();

    struct NoticeState {
        int lMessageBack = 33023;
        int lMessageFore = 0xFFFFFF;
        bool bMessageAtTop = false;
        bool bRemovingMessage = false;
    };
    NoticeState notices;

    Host m_host;
    EventHook *m_focusHook = nullptr;
    std::array<QPlainTextEdit *, 2> txtMessage{};
    std::array<QLabel *, 2> lblMessage{};
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *txtSeconds = nullptr, *txtMessageFontSize = nullptr;
    QPushButton *cmdNotify = nullptr, *cmdRemove = nullptr, *cmdMessageBack = nullptr, *cmdMessageFore = nullptr;
    QGroupBox *FrameMessage = nullptr, *Frame2 = nullptr;
    QComboBox *lstMessageFonts = nullptr;
    QRadioButton *OptBottom = nullptr, *optTop = nullptr;
};
