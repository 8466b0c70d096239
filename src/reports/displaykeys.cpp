#include "reports/displaykeys.h"

#include "platform/vkeys.h"

#include <QStringList>

namespace DisplayKeys {

namespace {

struct Line
{
    const char *key;
    int tabs;
    const char *description;
};

const Line kLines[] = {
    {"<Enter>,<Down Arrow>", 2, "Next line/verse"},
    {"<Up Arrow>", 3, "Previous line/verse"},
    {"Left Mouse", 3, "Next line/verse/song"},
    {"Right Mouse", 3, "Previous line/verse"},
    {"1, 2, 3, 4, 5, 6, 7", 3, "verse"},
    {"C, <Spacebar>", 3, "Chorus"},
    {"B", 4, "Bridge"},
    {"E", 4, "Ending"},
    {"+(keypad), ]", 3, "Increases the font size"},
    {"-(keypad), [", 3, "Decreases font size."},
    {"<Esc>", 4, "Returns to the set up screen."},
    {"R", 4, "Restarts display order."},
    {"S", 4, "Resume Sequence."},
    {"<CTRL><Left Arrow>", 2, "Resume Sequence entry Left."},
    {"<CTRL><Right Arrow>", 2, "Resume Sequence entry Right."},
    {"N (/ keypad)", 3, "Next in plan."},
    {"P", 4, "Previous in plan."},
    {"<CTRL> + 0 - 9", 3, "Select 1st - 10th in plan (10th = 0)"},
    {"<ALT> + 0 - 9", 3, "Select 11th - 20th in plan (20th = 0)"},
    {"H,<Home>, (. keypad) (on/off)", 2, "Show Home Page."},
    {"V (on/off)", 4, "Video blanking."},
    {"X (on/off)", 4, "Clear all text."},
    {"Z (on/off)", 4, "Black screen."},
    {"M (on/off)", 4, "Show message alert."},
    {"<F5> - <F11>", 3, "Change font colour."},
    {"<F12> (on/off)", 3, "Outline/shadow Text."},
    {"O", 4, "Original font colour."},
    {"A", 4, "Set Needs attention flag."},
    {nullptr, 0, ""}, // a rule
    {"<F2> - <F4> ", 3, "Projector Functions."},
    {"<Pause> (on/off)", 3, "Focus to Main Screen/Display."},
    {nullptr, 0, ""}, // a rule
    {"ADDITIONAL BIBLE COMMANDS:", 0, ""},
    {"F/<backspace>", 3, "Prepare to enter new book"},
    {"(first part of book name) (after above)", 1, "Enter book."},
    {"0 - 9", 4, "Enter chapter."},
    {"(dot)", 4, "Prepare to enter new verse."},
    {"0 - 9 (after above)", 3, "Enter verse."},
    {"#", 4, "Force next verse (part)."},
    {"\\", 4, "Hot Key for Bible (just enter book etc.)"},
};

} // namespace

QString helpText(int nextKey)
{
    QString text;
    for (const Line &l : kLines) {
        if (!l.key)
            text += QString(121, QLatin1Char('-'));
        else
            text += QLatin1String(l.key) + QString(l.tabs, QLatin1Char('\t')) + QLatin1String(l.description);
        text += QStringLiteral("\r\n");
    }
    if (nextKey != Vk::Down) {
        text.replace(QStringLiteral("<Down Arrow>"), QStringLiteral("<Right Arrow>"));
        text.replace(QStringLiteral("<Up Arrow>"), QStringLiteral("<Left Arrow>"));
    }
    return text;
}

} // namespace DisplayKeys
