#include "core/maintabs.h"

#include "presentation/runningpresentation.h"

namespace MainTabs {

TabTexts textsFor(int tab)
{
    switch (tab) {
    case Songs:
        return {QStringLiteral("Copy Song to Clipboard"), true,
                QStringLiteral("Manually add a new song to the database."), QStringLiteral("Edit the current song.")};
    case Bible:
        return {QStringLiteral("Copy Bible Passage to Clipboard"), true,
                QStringLiteral("Add a new bible reference to the database."),
                QStringLiteral("Edit the current bible reference.")};
    case PowerPoint:
        return {QStringLiteral("Copy ..."), false, QStringLiteral("Add a new PowerPoint Reference to the database."),
                QStringLiteral("Edit the current PowerPoint Reference.")};
    case Liturgy:
        return {QStringLiteral("Copy Liturgy to Clipboard"), true, QStringLiteral("Add a new Liturgy to the database."),
                QStringLiteral("Edit the current Liturgy.")};
    default:
        return {QStringLiteral("Copy ..."), false, std::nullopt, std::nullopt};
    }
}

HeaderLayout headerFor(int tab)
{
    constexpr Placement S = Placement::Shown;
    constexpr Placement H = Placement::Hidden;
    constexpr Placement C = Placement::Covered;
    HeaderLayout h;
    h.placement.fill(H);
    auto set = [&h](std::initializer_list<std::pair<HeaderControl, Placement>> list) {
        for (const auto &[control, placement] : list)
            h.placement[control] = placement;
    };
    switch (tab) {
    case Songs:
        h.placement.fill(S);
        set({{StartVerse, H}, {EndVerse, H}, {Scripture, H}, {FramePP, H}});
        h.label12 = QStringLiteral("Copyright:");
        h.label10 = QStringLiteral("Music:");
        break;
    case Bible:
        // The passage text lies over the author and the display sequence.
        set({{Title, S}, {TitleLabel, S}, {Label12, S}, {StartVerse, S}, {Label10, S}, {EndVerse, S},
             {Author, C}, {Scripture, S}, {Fonts, S}, {FontLabel, S}, {FontSize, S}, {FontSizeLabel, S},
             {Sequence, C}, {SequenceLabel, C}, {Comments, S}, {CommentsLabel, S}, {FrameDisplay, S},
             {FrameCat, S}});
        h.label12 = QStringLiteral("Start:");
        h.label10 = QStringLiteral("End:");
        break;
    case PowerPoint:
        // The slide-show frame lies over the middle of the header.
        set({{Title, S}, {TitleLabel, S}, {Copyright, C}, {StartVerse, C}, {Music, C}, {EndVerse, C},
             {Author, C}, {Scripture, C}, {Fonts, C}, {FontSize, C}, {FontSizeLabel, C}, {Sequence, C},
             {SequenceLabel, C}, {Comments, S}, {CommentsLabel, S}, {FramePP, S}, {FrameCat, S}});
        break;
    case Liturgy:
        set({{Title, S}, {TitleLabel, S}, {Copyright, S}, {Label12, S}, {Fonts, S}, {FontLabel, S},
             {FontSize, S}, {FontSizeLabel, S}, {Comments, S}, {CommentsLabel, S}, {FrameDisplay, S},
             {FrameCat, S}});
        h.label12 = QStringLiteral("Copyright:");
        break;
    default:
        break;
    }
    return h;
}

bool isTrue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return s.toDouble() != 0;
    }
    return value.toDouble() != 0;
}

QString showFolder()
{
    QString folder;
    try {
        folder = Presentation::folderPath().toLower();
    } catch (const PresentationGone &) {
        return QString();
    }
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

bool isRunningPresentation(const QVariant &powerPointFile)
{
    if (powerPointFile.isNull() || !powerPointFile.isValid())
        return false;
    return powerPointFile.toString().toLower() == Presentation::fileName().toLower();
}

bool steerShowOnActivation(bool timedSlides, bool showHeld)
{
    int state = 0;
    try {
        state = Presentation::viewState();
    } catch (const PresentationGone &) {
        return false;
    }
    if (state == RunningPresentation::BlackScreen || state == RunningPresentation::WhiteScreen)
        return false;
    if (state != RunningPresentation::Running && !showHeld) {
        Presentation::trySetViewState(RunningPresentation::BlackScreen);
        Presentation::trySetViewState(RunningPresentation::Running);
    }
    if (!timedSlides) {
        Presentation::trySetViewState(RunningPresentation::Paused);
    } else if (!showHeld) {
        try {
            if (Presentation::viewState() != RunningPresentation::Running) {
                Presentation::trySetViewState(RunningPresentation::BlackScreen);
                Presentation::trySetViewState(RunningPresentation::Running);
            }
        } catch (const PresentationGone &) {
        }
    }
    return true;
}

TaskBarRequest taskBarOnResize(bool minimised, bool maximised, int primaryHeightPixels, bool showTaskBar)
{
    if (primaryHeightPixels != 600)
        return TaskBarRequest::None;
    if (minimised)
        return TaskBarRequest::Show;
    if (maximised && !showTaskBar)
        return TaskBarRequest::Hide;
    return TaskBarRequest::None;
}

} // namespace MainTabs
