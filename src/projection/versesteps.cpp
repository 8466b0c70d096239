#include "projection/versesteps.h"

namespace VerseSteps {

BibleTreeIndex next(const BibleTree &tree, BibleTreeIndex from)
{
    for (BibleTreeIndex i = std::max<BibleTreeIndex>(from + 1, 1); i <= tree.nodeCount(); ++i) {
        if (!tree.tag(i).isEmpty())
            return i;
    }
    return 0;
}

BibleTreeIndex previous(const BibleTree &tree, BibleTreeIndex from)
{
    for (BibleTreeIndex i = std::min<BibleTreeIndex>(from - 1, tree.nodeCount()); i >= 1; --i) {
        if (!tree.tag(i).isEmpty())
            return i;
    }
    return 0;
}

} // namespace VerseSteps
