#pragma once
// Message boxes and the text input box, with the buttons, icons, default
// button and answer codes the program's dialogs are written with. A box
// that names no title shows the application title ("Cantiva").
//
// Tests install a MsgBoxRecorder: while it exists every box is recorded
// and answered from its script instead of being shown.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// The answer codes: the button that closed the box.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The application title that untitled boxes show; "Cantiva" unless set.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

// Shows a modal message box and returns the button chosen. `defaultButton`
// is 1, 2 or 3 (the first, second or third button of `buttons`); an empty
// `title` means the application title.
MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, int defaultButton = 1,
                 const QString &title = QString(), QWidget *parent = nullptr);

// Asks for one line of text. Returns the text entered, or an empty text
// when the operator cancels.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString(), QWidget *parent = nullptr);

// The width in pixels a box needs for the window manager to write its
// whole title in the title bar.
int MsgBoxTitleRoom(const QString &title);

// The buttons of `buttons` in the order they appear (button 1 first).
QList<MsgResult> MsgBoxButtonList(MsgButtons buttons);

struct MsgBoxRecord
{
    QString text;
    QString title; // as shown: the application title when none was given
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;
    MsgResult answer = MsgResult::OK;
};

struct InputBoxRecord
{
    QString prompt;
    QString title;
    QString defaultText;
    QString answer;
};

// Test hook: records every box and answers it from a queue. A message box
// without a queued answer gets its default button; an input box without a
// queued answer returns its default text. Only one recorder may exist at a
// time; the previous behaviour returns when it is destroyed.
class MsgBoxRecorder
{
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder &) = delete;
    MsgBoxRecorder &operator=(const MsgBoxRecorder &) = delete;

    // Answers for the next message boxes, in order.
    void queueAnswer(MsgResult answer) { answers.append(answer); }
    // Answers for the next input boxes, in order (an empty text = Cancel).
    void queueInput(const QString &text) { inputAnswers.append(text); }

    QList<MsgBoxRecord> boxes;
    QList<InputBoxRecord> inputs;
    QList<MsgResult> answers;
    QStringList inputAnswers;
    // Input boxes show as the program shows them (for a test that looks
    // at the box itself); message boxes are still recorded.
    bool showInputBoxes = false;

    // The texts of the message boxes shown so far.
    QStringList texts() const;

    // The recorder in force, or null.
    static MsgBoxRecorder *current();
};
