#pragma once
// The first run's tidy-up of the Pictures folder.
#include <QString>

// The name a loose picture file gets in Favourites: names of fewer than 30
// characters stay; longer ones keep their first characters and their
// extension, 29 characters in all, so that "Favourites\" + name fits a
// picture key of 40 characters. A ".jpeg" extension is kept whole.
QString FavouritesName(const QString &name);

// Moves every ordinary file lying directly in the Pictures folder of
// `programDir` into Pictures/Favourites under its FavouritesName. A file
// that cannot be moved, for example because Favourites holds a file of
// that name already (in any letter case), is reported with an information
// message and left in place; the move goes on with the next file.
void CopyToFavourites(const QString &programDir);
