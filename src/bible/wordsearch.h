#pragma once
// The word search of the Bible tab: from the verse of the passage being
// edited, the next verse (forward or backward) whose text contains the
// phrase, letter case ignored, within the chosen part of the Bible; having
// reached the end of that part it goes on once from its other end. It
// works on the loaded tree by index, and clears and sets the red mark of
// the passage in the tree.
#include "bible/bibletree.h"

#include <QString>
#include <QStringMatcher>

class BibleTreeModel;

namespace WordSearch {

enum class Scope { All, OldTestament, NewTestament };
enum class Direction { Forward, Backward };

struct Request
{
    BibleTreeIndex from = 0; // the passage's first verse (txtRef)
    int lastPosition = 0;    // lPos before the search
    Scope scope = Scope::All;
    Direction direction = Direction::Forward;
    QString text;
};

struct Outcome
{
    enum Kind {
        NotFound,      // no verse of the scope holds the phrase
        OnlyTheStart,  // only the verse searched from holds it
        Found,
    } kind = NotFound;
    BibleTreeIndex match = 0; // Found: the verse, now marked red
    int lastPosition = 0;     // lPos after the search
};

// Whether node `index` holds the phrase: a verse whose text contains it,
// case ignored (an empty phrase matches every verse).
bool matches(const BibleTree &tree, BibleTreeIndex index, const QString &text);
bool matches(const BibleTree &tree, BibleTreeIndex index, const QStringMatcher &phrase);

Outcome run(BibleTreeModel &model, const Request &request);

} // namespace WordSearch
