#pragma once
// What the pictures dialog does to the main window's current entry: its
// picture and view in the bound controls, the preview's picture, region,
// colours and alignment, and a change of every entry of the list.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class FrmChorus;

namespace PictureAssign {

// The main window's preview label placed by the text region of view v.
void placePreviewRegion(FrmChorus *m, int v);
// The preview label's alignment from the justify code of view v.
void alignPreview(FrmChorus *m, int v);

// Set: the entry gets the picture `key` ("" for none): the bound picture
// label, the preview picture and the labels' transparency.
void setEntryPicture(FrmChorus *m, const QString &key);
// Set: the entry gets view v, placed in the preview; with a picture the
// entry's text colour becomes the view's.
void setEntryView(FrmChorus *m, int v, bool withPicture);
// Clear: the entry loses its picture and gets the default colours, size
// and view 1.
void clearEntryPicture(FrmChorus *m);

// When the operator agrees to `question` + n + ") items in the list?" (n
// the rows of the list, asked only when there are any), stores `values`
// on every entry of the list, all or none; the list is read again and
// stays on the current entry. False when nothing was asked or stored.
bool applyToAll(FrmChorus *m, const QString &question, const QList<QPair<QString, QVariant>> &values);

// The list read again from the database, on the same entry as before; the
// current entry's changed boxes are stored first, as leaving it does.
void refreshList(FrmChorus *m);

} // namespace PictureAssign
