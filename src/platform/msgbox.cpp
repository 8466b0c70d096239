#include "platform/msgbox.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

namespace {

QString &titleStore()
{
    static QString title = QStringLiteral("Cantiva");
    return title;
}

MsgBoxRecorder *gRecorder = nullptr;

QMessageBox::StandardButton standardButton(MsgResult r)
{
    switch (r) {
    case MsgResult::OK: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int MsgBoxTitleRoom(const QString &title)
{
    // The window manager writes the title in a bold face about the size
    // of the program's own, beside its icon and up to four buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(title);
    return text + text / 4 + 160;
}

namespace {

QWidget *dialogParent(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// A box with no window of the program to stand over (a message at start-up,
// before the main window shows) goes to the middle of the operator's screen,
// the primary one, never to the projector's screen where the mouse may be.
void placeWithoutParent(QWidget *box)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    box->setScreen(screen);
    box->adjustSize();
    QRect r(QPoint(), box->size());
    r.moveCenter(screen->availableGeometry().center());
    box->move(r.topLeft());
}

} // namespace

QString ApplicationTitle()
{
    return titleStore();
}

void SetApplicationTitle(const QString &title)
{
    titleStore() = title;
}

QList<MsgResult> MsgBoxButtonList(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return {MsgResult::OK};
    case MsgButtons::OKCancel: return {MsgResult::OK, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    }
    return {MsgResult::OK};
}

MsgResult MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, int defaultButton,
                 const QString &title, QWidget *parent)
{
    const QList<MsgResult> list = MsgBoxButtonList(buttons);
    // A default button beyond the box's buttons falls back to the first.
    const int defIndex = (defaultButton >= 1 && defaultButton <= list.size()) ? defaultButton - 1 : 0;
    const QString shownTitle = title.isEmpty() ? ApplicationTitle() : title;

    if (MsgBoxRecorder *rec = gRecorder) {
        MsgResult answer = list.at(defIndex);
        if (!rec->answers.isEmpty())
            answer = rec->answers.takeFirst();
        rec->boxes.append({text, shownTitle, buttons, icon, defIndex + 1, answer});
        return answer;
    }

    QWidget *owner = dialogParent(parent);
    QMessageBox box(messageIcon(icon), shownTitle, text, QMessageBox::NoButton, owner);
    QList<QPushButton *> pushButtons;
    for (MsgResult r : list)
        pushButtons.append(box.addButton(standardButton(r)));
    box.setDefaultButton(pushButtons.at(defIndex));
    // Wide enough for its whole title: a short text made the title bar cut
    // the title down to a letter or two.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(MsgBoxTitleRoom(shownTitle), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (!owner)
        placeWithoutParent(&box);
    box.exec();
    for (int i = 0; i < pushButtons.size(); ++i) {
        if (box.clickedButton() == pushButtons.at(i))
            return list.at(i);
    }
    // Closed without a button (Esc where the box allows it).
    if (list.contains(MsgResult::Cancel))
        return MsgResult::Cancel;
    return list.size() == 1 ? list.first() : list.last();
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 QWidget *parent)
{
    const QString shownTitle = title.isEmpty() ? ApplicationTitle() : title;
    if (MsgBoxRecorder *rec = gRecorder; rec && !rec->showInputBoxes) {
        QString answer = defaultText;
        if (!rec->inputAnswers.isEmpty())
            answer = rec->inputAnswers.takeFirst();
        rec->inputs.append({prompt, shownTitle, defaultText, answer});
        return answer;
    }
    QInputDialog box(dialogParent(parent));
    box.setWindowTitle(shownTitle);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(defaultText);
    // The text box is made wide enough for the text it offers, so that none
    // of it is scrolled out of sight (within most of the screen's width), and
    // the dialog, which takes its layout's size, for its whole title.
    if (auto *edit = box.findChild<QLineEdit *>()) {
        const QMargins m = edit->textMargins();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // The line edit's own margin on each side, its cursor and a little air.
        const int needed = edit->fontMetrics().horizontalAdvance(defaultText) + m.left() + m.right() + 2 * frame + 2 * 2
                         + 8;
        const QScreen *screen = box.screen();
        const int most = screen ? screen->availableGeometry().width() * 4 / 5 : needed;
        edit->setMinimumWidth(std::max({edit->sizeHint().width(), qMin(needed, most), MsgBoxTitleRoom(shownTitle)}));
    }
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

MsgBoxRecorder::MsgBoxRecorder()
{
    Q_ASSERT_X(!gRecorder, "MsgBoxRecorder", "only one recorder at a time");
    gRecorder = this;
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    if (gRecorder == this)
        gRecorder = nullptr;
}

QStringList MsgBoxRecorder::texts() const
{
    QStringList out;
    for (const MsgBoxRecord &b : boxes)
        out.append(b.text);
    return out;
}

MsgBoxRecorder *MsgBoxRecorder::current()
{
    return gRecorder;
}
