#pragma once
// The stored design of the windows' OutLine controls: each control's
// placement (twips) and visibility, which belong to the window, and its
// property bag, which the control reads when the window loads. The bag
// starts with the window's own size entries "_extentx" and "_extenty"
// (hundredths of a millimetre).
#include "platform/outlinepropertybag.h"

#include <QString>

struct OutlineDesign
{
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    OutlinePropertyBag properties;
};

namespace OutlineDesigns {

// Projection window: lblScreen(0), the page of text.
OutlineDesign projectionText();
// Projection window: olBibleVerse, the Bible reference line (hidden).
OutlineDesign projectionBibleVerse();
// Options dialog: OutLine1 and OutLine2, the outline colour previews.
OutlineDesign optionsPreview1();
OutlineDesign optionsPreview2();

} // namespace OutlineDesigns
