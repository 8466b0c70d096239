#pragma once
// The text region of each view number, as the Views table holds it: the
// region in twips of the projection, its justify code (0..7) and its text
// colour (0xBBGGRR). Each list is indexed by view number.
#include <QVector>

struct ViewRegions
{
    QVector<int> left;
    QVector<int> top;
    QVector<int> width;
    QVector<int> height;
    QVector<short> justify;
    QVector<int> fontColour;
};

// The one set of regions.
ViewRegions &viewRegions();

// View v's value in one of these; 0 for a view the list lacks.
inline int viewValue(const QVector<int> &values, int v)
{
    return v >= 0 && v < values.size() ? values.at(v) : 0;
}
