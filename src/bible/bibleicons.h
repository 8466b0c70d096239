#pragma once
// The pictures of the verse tree's image list, drawn once and shared.
#include "bible/bibletree.h"

#include <QIcon>

// Needs a running QGuiApplication. BibleImage::None gives a null icon.
QIcon bibleIcon(BibleImage image);
