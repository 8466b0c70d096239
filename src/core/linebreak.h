#pragma once
// A line break as the program stores, lays out and projects text.
#include <QString>

inline const QString kCrLf = QStringLiteral("\r\n");
