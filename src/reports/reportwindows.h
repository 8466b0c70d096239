#pragma once
// The windows of the printing and report commands, unloaded together at
// shutdown, and what they see of the main window.
#include <QPoint>

#include <functional>
#include <optional>

class DataControl;

// What the report windows see of the main window: where it stands (they
// open there), its entry list and the list's caption. Empty while there is
// no main window.
struct ReportsHost {
    std::function<QPoint()> mainWindowPos;
    std::function<DataControl *()> list;
    std::function<void(const QString &caption)> setListCaption;
};
ReportsHost &reportsHost();

// The main window's place, when there is a main window.
std::optional<QPoint> mainWindowPos();

void unloadReportWindows();
