#include "bible/wordsearch.h"

#include "bible/bibletreemodel.h"

namespace WordSearch {

bool matches(const BibleTree &tree, BibleTreeIndex index, const QString &text)
{
    return matches(tree, index, QStringMatcher(text, Qt::CaseInsensitive));
}

bool matches(const BibleTree &tree, BibleTreeIndex index, const QStringMatcher &phrase)
{
    const QString tag = tree.tag(index);
    return !tag.isEmpty() && (phrase.pattern().isEmpty() || phrase.indexIn(tag) >= 0);
}

Outcome run(BibleTreeModel &model, const Request &request)
{
    const BibleTree &tree = model.tree();
    const bool forward = request.direction == Direction::Forward;
    const int count = tree.nodeCount();
    const int firstNT = tree.firstNewTestamentNode();
    // The current verse is read as a 16-bit number.
    int i = qBound(-32768, request.from, 32767);
    int start = i;
    Outcome out;
    out.lastPosition = request.lastPosition;

    if (forward && request.scope == Scope::NewTestament && start < firstNT)
        start = firstNT;
    int first = 1;
    int last = count;
    switch (request.scope) {
    case Scope::All:
        break;
    case Scope::OldTestament:
        last = firstNT;
        if (!forward && out.lastPosition > firstNT)
            out.lastPosition = 1;
        break;
    case Scope::NewTestament:
        first = firstNT;
        if (out.lastPosition < firstNT)
            out.lastPosition = firstNT;
        break;
    }
    if (forward && out.lastPosition < 2)
        out.lastPosition = 2;

    // The passage's red mark goes, from its first verse on.
    while (tree.contains(i) && tree.foreColor(i) == BibleTree::kRed) {
        model.setForeColor(i, i, BibleTree::kBlack);
        if (i >= count)
            break;
        ++i;
    }
    if (!forward && start > last)
        start = last;

    // The first node from `from` to `to` in the search's direction that
    // holds the phrase, 0 for none; `skip` is a node only noted when it
    // matches.
    bool startMatches = false;
    const QStringMatcher phrase(request.text, Qt::CaseInsensitive);
    const int stepBy = forward ? 1 : -1;
    auto scan = [&](int from, int to, int skip) -> BibleTreeIndex {
        for (int n = from; forward ? n <= to : n >= to; n += stepBy) {
            if (!matches(tree, n, phrase))
                continue;
            if (n != skip)
                return n;
            startMatches = true;
        }
        return 0;
    };
    // Scans stop at the tree's ends whatever the scope says.
    const int top = qMin(last, count);
    BibleTreeIndex h = forward ? scan(qMax(start, 1), top, start) : scan(qMin(start, count), qMax(first, 1), start);
    if (h)
        out.lastPosition = forward ? h + 1 : h - 1;
    if (forward && out.lastPosition > count)
        out.lastPosition = count;

    if (!h) {
        // Once more from the other end of the scope.
        if (forward) {
            out.lastPosition = request.scope == Scope::NewTestament ? firstNT : 1;
            if (i > last)
                i = last;
            h = scan(qMax(out.lastPosition, 1), qMin(i, count), 0);
        } else {
            h = scan(top, qMax(start, 1), 0);
        }
        if (h)
            out.lastPosition = forward ? h + 1 : h - 1;
    }

    if (!h) {
        out.kind = startMatches ? Outcome::OnlyTheStart : Outcome::NotFound;
        return out;
    }
    model.setForeColor(h, h, BibleTree::kRed);
    out.kind = Outcome::Found;
    out.match = h;
    return out;
}

} // namespace WordSearch
