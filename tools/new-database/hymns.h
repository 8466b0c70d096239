#pragma once
// The starter content of a new entry database: public-domain hymns.
#include <QString>
#include <QStringList>

struct Hymn {
    QString title;
    QString author;
    QString chorus;        // empty when the hymn has no refrain
    QStringList verses;    // lines separated by CR LF
    QString sequence;      // display sequence, e.g. "1234" or "1C2C3C"
};

const QList<Hymn> &starterHymns();

// The sort and search key: the title without . , ' ! ? ; : and double
// quotes, with è as e.
QString titleX(const QString &title);
