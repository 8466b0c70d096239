#include "projection/projectionkeys.h"

#include "platform/vkeys.h"

namespace ProjectionKeys {

namespace {

Decision row(Command command, bool refused)
{
    Decision d;
    d.command = command;
    d.refused = refused;
    return d;
}

Decision part(int slot, const QString &character, bool refused)
{
    Decision d = row(Command::Part, refused);
    d.slot = slot;
    d.character = character;
    return d;
}

} // namespace

Decision decide(int key, const Context &c)
{
    if (key == Vk::KeyM)
        return row(Command::Notice, false);
    if (key == Vk::Pause)
        return row(Command::Pause, false);
    if (key == Vk::KeyV)
        return row(Command::VideoBlanking, c.referenceIncomplete || c.homePageOn);
    if (key == Vk::Decimal || key == Vk::KeyH || key == Vk::Home)
        return row(Command::HomePage, c.referenceIncomplete || !c.homePagePictureSet);
    if (key == Vk::KeyX)
        return row(Command::TextOff, c.homePageOn || c.blackScreen);
    if (key == Vk::KeyZ)
        return row(Command::Black, false);
    if (key >= Vk::F5 && key <= Vk::F11) {
        Decision d = row(Command::TextColour, c.homePageOn);
        d.colourIndex = key - Vk::F5;
        return d;
    }
    if (key == Vk::F12)
        return row(Command::Outline, false);
    if (key == Vk::KeyO)
        return row(Command::OwnColour, c.referenceIncomplete || c.homePageOn);
    if (key == Vk::Add || key == Vk::Oem6)
        return row(Command::Bigger, c.homePageOn);
    if (key == Vk::Subtract || key == Vk::Oem4)
        return row(Command::Smaller, c.homePageOn);
    if (key == Vk::Return || key == c.keyNext)
        return row(Command::Next, c.blackScreen && !c.walkFinishedByShow);
    if (key == Vk::KeyR || key == Vk::Multiply)
        return row(Command::Restart, c.blackScreen);
    if (key == Vk::KeyN || key == Vk::KeyP || key == Vk::Divide)
        return row(Command::PlanStep, false);
    if (key == c.keyPrev)
        return row(Command::Previous, c.blackScreen);
    if (key == Vk::Escape)
        return row(Command::Escape, false);
    if (key == Vk::KeyC || key == Vk::Space || key == Vk::Numpad0)
        return part(0, QStringLiteral("C"), c.blackScreen);
    if (key == Vk::KeyB)
        return part(9, QStringLiteral("B"), c.blackScreen);
    if (key == Vk::Key1 || key == Vk::Numpad0 + 1) {
        // A passage has no verse parts: tested before the black screen.
        if (c.bibleOnScreen)
            return row(Command::BibleVerseOne, false);
        return part(1, QStringLiteral("1"), c.blackScreen);
    }
    for (int d = 2; d <= 7; ++d) {
        if (key == Vk::Key0 + d || key == Vk::Numpad0 + d)
            return part(d, QString::number(d), c.blackScreen);
    }
    if (key == Vk::KeyE)
        return part(8, QStringLiteral("E"), c.blackScreen);
    if (key == Vk::KeyA)
        return row(Command::Attention, c.homePageOn);
    if (key == Vk::KeyS)
        return row(Command::Resume, c.blackScreen || c.homePageOn || !c.outOfSequence);
    if (key == Vk::Oem7)
        return row(Command::ForceNextVerse, c.blackScreen);
    if (key == Vk::KeyL)
        return row(Command::PassageBack, c.blackScreen || c.referenceIncomplete);
    return row(Command::None, false);
}

bool endsWithoutClosingStep(Command command)
{
    return command == Command::Notice || command == Command::PlanStep || command == Command::Escape;
}

int planShortcutPosition(int key, bool alt)
{
    int digit = -1;
    if (key >= Vk::Key0 && key <= Vk::Key9)
        digit = key - Vk::Key0;
    else if (key >= Vk::Numpad0 + 1 && key <= Vk::Numpad9)
        digit = key - Vk::Numpad0;
    if (digit < 0)
        return 0;
    const int position = digit == 0 ? 10 : digit;
    return alt ? position + 10 : position;
}

} // namespace ProjectionKeys
