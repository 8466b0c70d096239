#pragma once
// How the printing and report commands end on an error: the busy pointer
// goes back to normal and the error's own description is shown with the
// exclamation icon.
#include <QString>

#include <exception>
#include <functional>

// Thrown by a command that has already told the operator why it stops.
struct ReportStopped
{
};

// The description of an error as the operator sees it.
QString reportErrorText(const std::exception &e);

// Runs a command: true when it ran to its end. An error shows its
// description; ReportStopped ends it quietly. The pointer is normal after.
bool reportCommand(const std::function<void()> &command);
