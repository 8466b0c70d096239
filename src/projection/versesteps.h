#pragma once
// Steps through the verse nodes of the Bible tree: the node after or
// before a node that is a verse (it carries a tag). Book, chapter and root
// nodes are passed over, and neither step leaves the tree: before the
// first verse and after the last there is nothing.
#include "bible/bibletree.h"

namespace VerseSteps {

// The first verse node after `from`; 0 when there is none.
BibleTreeIndex next(const BibleTree &tree, BibleTreeIndex from);
// The last verse node before `from`; 0 when `from` is the first verse (or
// lies before it).
BibleTreeIndex previous(const BibleTree &tree, BibleTreeIndex from);

} // namespace VerseSteps
