#pragma once
// The key help of the projection: the keys and mouse actions that work on
// the projection window, one line each with the key, tabs and what it
// does. The next and previous keys follow the navigation keys chosen.
#include <QString>

namespace DisplayKeys {

// The 40 lines, each ending with CR LF. With `nextKey` other than the
// down arrow (40) the up and down arrows read left and right.
QString helpText(int nextKey);

} // namespace DisplayKeys
