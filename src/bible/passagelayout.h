#pragma once
// How a verse is laid out in lines for the passage box and the projection:
// a line ends after a full stop, semicolon, exclamation mark, question mark
// or a full stop closed by a double quote, wherever a blank follows (the
// blank is dropped); spaced full stops ". . . " close up to "..."; a long
// verse without any such break is broken after commas.
#include <QString>

namespace PassageLayout {

// A text without line breaks and longer than 90 characters is broken after
// its last ", " (the blank dropped); then, while the first line is longer
// than 100 characters, after the comma before the last break (searching
// from three characters before it), as long as the last break lies at
// position 10 or later: a blank after that comma gives way to the break,
// any other character ("10,000") stays. Any other text comes back
// unchanged.
QString wrapAtCommas(QString text);

// The verse text laid out in lines separated by CR LF.
QString layOut(const QString &verse);

} // namespace PassageLayout
