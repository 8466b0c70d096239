#pragma once
// The texts of the projection's footers: the copyright footer built from
// the entry's author and copyright text.
#include <QString>

namespace FooterText {

// The copyright text without the word "Copyright" (any letter case) when
// it stands within the first four characters or not at all, and without
// any "©". A word that first stands further on is kept.
QString cleanCopyright(const QString &copyright);

// The footer's caption for `author` and an already cleaned copyright
// text: the author, "Copyright ©  " and the text, and the licence line,
// separated by CR LF. Without copyright text: the author alone, followed by
// the licence line when there is an author.
QString copyrightCaption(const QString &author, const QString &cleanedCopyright);

// A copyright text starting with "#" gives no footer.
bool hasNoFooter(const QString &copyright);

} // namespace FooterText
