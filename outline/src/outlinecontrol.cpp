#include "outlinecontrol.h"

#include "labelpainter.h"
#include "objectcount.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <cfloat>
#include <cmath>
#include <utility>

namespace outline::lib {

namespace {

constexpr int kText = 0;       // the text, in ForeColor
constexpr int kUpperLeft = 1;  // copies, in BackColor
constexpr int kLowerRight = 2; // the shadow
constexpr int kUpperRight = 3;
constexpr int kLowerLeft = 4;

// Labels 1, 3 and 4 are the outline; label 2 alone is the shadow.
constexpr int kOutlineLabels[] = {kUpperLeft, kUpperRight, kLowerLeft};
// Painting goes back to front; hit testing front to back.
constexpr int kBackToFront[] = {kUpperLeft, kLowerRight, kUpperRight, kLowerLeft, kText};
constexpr int kFrontToBack[] = {kText, kLowerLeft, kUpperRight, kLowerRight, kUpperLeft};

constexpr float kLabelMargin = 30; // labels are this much narrower than the control

constexpr OleColor kYellow = 0x00FFFF;
constexpr OleColor kBlack = 0;
constexpr OleColor kButtonText = 0x80000012;

FontData defaultFont()
{
    FontData d;
    d.name = QStringLiteral("Arial");
    d.size = 48;
    d.weight = 700;
    return d;
}

// Twips fit a single-precision number.
bool toSingle(double v, float *out)
{
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return false;
    *out = float(v);
    return true;
}

HResult roundToInt32(double v, std::int32_t *out)
{
    return Variant::dbl(v).toInt32(out);
}

QColor toColor(OleColor c, const QPalette &pal)
{
    if ((c & 0xFF000000u) == 0x80000000u) {
        // System colours by index.
        switch (c & 0xFFu) {
        case 5: return pal.color(QPalette::Base);                 // window
        case 8: return pal.color(QPalette::Text);                 // window text
        case 4: return pal.color(QPalette::Window);               // menu
        case 7: return pal.color(QPalette::WindowText);           // menu text
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);              // button face
        case 16: return pal.color(QPalette::Dark);                // button shadow
        case 17: return pal.color(QPalette::Disabled, QPalette::Text); // grey text
        case 18: return pal.color(QPalette::ButtonText);
        case 20: return pal.color(QPalette::Light);               // button highlight
        case 21: return pal.color(QPalette::Shadow);
        case 22: return pal.color(QPalette::Midlight);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        case 9: case 19: return pal.color(QPalette::WindowText);  // caption texts
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A label shows its caption as it is: an ampersand is itself, and CR LF, CR
// or LF break the line.
QString displayText(const QString &caption)
{
    QString t = caption;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

} // namespace

OutLineControl::OutLineControl(QWidget *parent)
    : QWidget(parent), m_painter(std::make_unique<LabelPainter>())
{
    objectCreated();
    m_font = FontHolder::adopt(FontObject::create(defaultFont()));

    // A new control: caption "outLine", text yellow, copy 2 black and the
    // others in button text, Arial 48 bold (each label its own font object),
    // all copies shown, left aligned, sizing itself. It starts 3000 twips
    // wide with its labels where the layout puts them for Offset 30; the
    // Offset itself is empty until InitProperties or ReadProperties.
    const float lefts[5] = {15, 0, 30, 30, 0};
    const float tops[5] = {15, 0, 30, 0, 30};
    m_width = 3000;
    for (int i = 0; i < 5; ++i) {
        Label &l = lbl(i);
        l.caption = QStringLiteral("outLine");
        l.color = i == kText ? kYellow : (i == kLowerRight ? kBlack : kButtonText);
        l.left = lefts[i];
        l.top = tops[i];
        l.width = m_width - kLabelMargin;
        FontObject *own = FontObject::create(defaultFont());
        setLabelFont(i, own);
        own->release();
    }
    m_height = lbl(kText).height + 60;
    sizeWidget();
}

OutLineControl::~OutLineControl()
{
    m_events = nullptr;
    if (IOutLineSite *site = std::exchange(m_site, nullptr))
        site->controlDestroyed();
    for (Label &l : m_labels)
        disconnect(l.fontConnection);
    objectDestroyed();
}

HResult OutLineControl::queryInterface(const Guid &iid, void **object)
{
    if (!object)
        return kPointer;
    if (iid == kOutLineInterfaceId)
        *object = static_cast<IOutLine *>(this);
    else if (iid == kOutLineObjectId)
        *object = static_cast<IOutLineObject *>(this);
    else if (iid == kOutLineTextAreaId)
        *object = static_cast<IOutLineTextArea *>(this);
    else {
        *object = nullptr;
        return kNoInterface;
    }
    return kOk;
}

// ---- Properties -------------------------------------------------------

HResult OutLineControl::getForeColor(OleColor *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kText).color;
    return kOk;
}

HResult OutLineControl::getBackColor(OleColor *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kUpperLeft).color;
    return kOk;
}

HResult OutLineControl::setForeColor(OleColor value)
{
    lbl(kText).color = value;
    update();
    notify("ForeColor");
    return kOk;
}

HResult OutLineControl::setBackColor(OleColor value)
{
    for (int i : {kUpperLeft, kLowerRight, kUpperRight, kLowerLeft})
        lbl(i).color = value;
    update();
    notify("BackColor");
    return kOk;
}

HResult OutLineControl::getCaption(QString *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kText).caption;
    return kOk;
}

HResult OutLineControl::getAutoSize(bool *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kText).autoSize;
    return kOk;
}

HResult OutLineControl::getOutLine(bool *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kLowerLeft).visible;
    return kOk;
}

HResult OutLineControl::getShadow(bool *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kLowerRight).visible;
    return kOk;
}

HResult OutLineControl::getWidth(std::int32_t *value)
{
    if (!value)
        return kPointer;
    // The text label's width plus the margin the layout takes off.
    return roundToInt32(double(lbl(kText).width) + kLabelMargin, value);
}

HResult OutLineControl::getFont(IOutLineFont **value)
{
    if (!value)
        return kPointer;
    FontObject *font = m_font.get();
    font->addRef(); // the caller's reference
    setAllFonts();
    // The control takes the text label's width: a size change, so the layout
    // narrows the labels by another 30 twips.
    resizeTo(lbl(kText).width, m_height, false);
    *value = font;
    return kOk;
}

HResult OutLineControl::getHeight(std::int32_t *value)
{
    if (!value)
        return kPointer;
    return roundToInt32(double(lbl(kText).height), value);
}

HResult OutLineControl::getAlignment(std::int16_t *value)
{
    if (!value)
        return kPointer;
    *value = lbl(kText).alignment;
    return kOk;
}

HResult OutLineControl::setCaption(const QString &value)
{
    for (int i = 0; i < 5; ++i)
        setLabelCaption(i, value);
    notify("Caption");
    layout();
    return kOk;
}

HResult OutLineControl::setAlignment(std::int16_t value)
{
    for (int i = 0; i < 5; ++i) {
        const HResult hr = setLabelAlignment(i, value);
        if (failed(hr))
            return hr;
    }
    notify("Alignment");
    return kOk;
}

HResult OutLineControl::setAutoSize(bool value)
{
    for (int i = 0; i < 5; ++i) {
        lbl(i).autoSize = value;
        autoSizeLabel(i);
    }
    update();
    notify("AutoSize");
    return kOk;
}

HResult OutLineControl::getOffset(Variant *value)
{
    if (!value)
        return kPointer;
    *value = m_offset;
    return kOk;
}

HResult OutLineControl::setOffset(const Variant &value)
{
    m_offset = value;
    notify("Offset");
    return kOk;
}

HResult OutLineControl::setOutLine(bool value)
{
    for (int i : kOutlineLabels)
        lbl(i).visible = value;
    update();
    notify("OutLine");
    return kOk;
}

HResult OutLineControl::setShadow(bool value)
{
    lbl(kLowerRight).visible = value;
    update();
    notify("Shadow");
    return kOk;
}

HResult OutLineControl::setWidth(std::int32_t value)
{
    // The labels take the value itself; the control keeps its own size.
    for (int i = 0; i < 5; ++i) {
        const HResult hr = setLabelWidth(i, float(value));
        if (failed(hr))
            return hr;
    }
    notify("Width");
    return kOk;
}

HResult OutLineControl::setHeight(std::int32_t value)
{
    for (int i = 0; i < 5; ++i) {
        const HResult hr = setLabelHeight(i, float(value));
        if (failed(hr))
            return hr;
    }
    notify("Height");
    return kOk;
}

HResult OutLineControl::setFont(IOutLineFont *value)
{
    if (!value)
        return kPointer;
    FontObject *font = FontObject::fromInterface(value);
    if (!font)
        return kInvalidArg; // only font objects of this library can be shared
    m_font = FontHolder(font);
    setAllFonts();
    return kOk;
}

// ---- Embedding --------------------------------------------------------

HResult OutLineControl::setExtent(float widthTwips, float heightTwips)
{
    if (!std::isfinite(widthTwips) || !std::isfinite(heightTwips) || widthTwips < 0 || heightTwips < 0)
        return kInvalidArg;
    // The host's first sizing always lays the control out.
    const bool first = !m_sizedByHost;
    m_sizedByHost = true;
    return resizeTo(widthTwips, heightTwips, first);
}

HResult OutLineControl::getExtent(float *widthTwips, float *heightTwips)
{
    if (!widthTwips || !heightTwips)
        return kPointer;
    *widthTwips = m_width;
    *heightTwips = m_height;
    return kOk;
}

HResult OutLineControl::setSite(IOutLineSite *site)
{
    m_site = site;
    return kOk;
}

HResult OutLineControl::advise(const Guid &eventsIid, IOutLineEvents *sink)
{
    if (!(eventsIid == kOutLineEventsId))
        return kNoInterface;
    m_events = sink;
    return kOk;
}

HResult OutLineControl::initProperties()
{
    m_offset = Variant::int16(30);
    setAllFonts();
    return kOk;
}

HResult OutLineControl::readProperties(IPropertyBag *bag)
{
    if (!bag)
        return kPointer;
    HResult hr = kOk;
    Variant v;
    auto read = [&](const char *key, const Variant &def) {
        hr = bag->readProperty(QString::fromLatin1(key), def, &v);
        return succeeded(hr);
    };

    for (int i = 0; i < 5; ++i) {
        QString text;
        if (!read("Caption", Variant::text(QStringLiteral("HTcontrol"))) || failed(hr = v.toText(&text)))
            return hr;
        setLabelCaption(i, text);
    }
    // Without a stored width a label keeps the one it has.
    for (int i = 0; i < 5; ++i) {
        float w;
        if (!read("Width", Variant::single(lbl(i).width)) || failed(hr = v.toSingle(&w))
            || failed(hr = setLabelWidth(i, w)))
            return hr;
    }
    for (int i = 0; i < 5; ++i) {
        float h;
        if (!read("Height", Variant::int16(1000)) || failed(hr = v.toSingle(&h))
            || failed(hr = setLabelHeight(i, h)))
            return hr;
    }
    // Only the name of a stored font is applied.
    for (int i = 0; i < 5; ++i) {
        QString name;
        if (!read("Font", Variant::text(QStringLiteral("Arial"))) || failed(hr = v.toText(&name))
            || failed(hr = lbl(i).font->setName(name)))
            return hr;
    }
    for (int i = 0; i < 5; ++i) {
        std::int16_t a;
        if (!read("Alignment", Variant::int16(2)) || failed(hr = v.toInt16(&a))
            || failed(hr = setLabelAlignment(i, a)))
            return hr;
    }
    {
        std::int32_t c;
        if (!read("Forecolor", Variant::int32(std::int32_t(kYellow))) || failed(hr = v.toInt32(&c)))
            return hr;
        lbl(kText).color = OleColor(c);
    }
    for (int i : {kUpperLeft, kLowerRight, kUpperRight, kLowerLeft}) {
        const OleColor def = i == kUpperLeft ? kBlack : kYellow;
        std::int32_t c;
        if (!read("Backcolor", Variant::int32(std::int32_t(def))) || failed(hr = v.toInt32(&c)))
            return hr;
        lbl(i).color = OleColor(c);
    }
    for (int i : {kUpperLeft, kLowerLeft, kUpperRight}) {
        bool shown;
        if (!read("Outline", Variant::boolean(true)) || failed(hr = v.toBoolean(&shown)))
            return hr;
        lbl(i).visible = shown;
    }
    {
        bool shown;
        if (!read("Shadow", Variant::boolean(true)) || failed(hr = v.toBoolean(&shown)))
            return hr;
        lbl(kLowerRight).visible = shown;
    }
    if (!read("Offset", Variant::int16(30)))
        return hr;
    m_offset = v;
    update();
    return kOk;
}

HResult OutLineControl::writeProperties(IPropertyBag *bag)
{
    if (!bag)
        return kPointer;
    HResult hr = kOk;
    auto write = [&](const char *key, const Variant &value, const Variant &def) {
        hr = bag->writeProperty(QString::fromLatin1(key), value, def);
        return succeeded(hr);
    };
    const Variant marker = Variant::text(QStringLiteral("HTcontrol"));

    for (int i = 0; i < 5; ++i)
        if (!write("Caption", Variant::text(lbl(i).caption), marker))
            return hr;
    for (int i = 0; i < 5; ++i)
        if (!write("Width", Variant::single(lbl(i).width), marker))
            return hr;
    for (int i = 0; i < 5; ++i)
        if (!write("Height", Variant::single(lbl(i).height), marker))
            return hr;
    for (int i = 0; i < 5; ++i) {
        // The label's font is taken before the default, which reads Font
        // (sharing the control's font and narrowing the control).
        FontObject *labelFont = lbl(i).font.get();
        const Variant value = Variant::font(labelFont->data(), static_cast<IOutLineFont *>(labelFont));
        IOutLineFont *own = nullptr;
        if (failed(hr = getFont(&own)))
            return hr;
        const FontRef ownRef = FontRef::adopt(own);
        if (!write("Font", value, Variant::font(own->data(), own)))
            return hr;
    }
    for (int i = 0; i < 5; ++i)
        if (!write("Alignment", Variant::int16(lbl(i).alignment), marker))
            return hr;
    if (!write("Forecolor", Variant::int32(std::int32_t(lbl(kText).color)), marker))
        return hr;
    for (int i : {kUpperLeft, kLowerRight, kUpperRight, kLowerLeft})
        if (!write("Backcolor", Variant::int32(std::int32_t(lbl(i).color)), marker))
            return hr;
    for (int i : kOutlineLabels)
        if (!write("Outline", Variant::boolean(lbl(i).visible), Variant::boolean(true)))
            return hr;
    if (!write("Shadow", Variant::boolean(lbl(kLowerRight).visible), Variant::boolean(true)))
        return hr;
    if (!write("Offset", m_offset, Variant::int16(30)))
        return hr;
    return kOk;
}

// ---- Labels -----------------------------------------------------------

void OutLineControl::setLabelCaption(int index, const QString &text)
{
    Label &l = lbl(index);
    if (l.caption == text)
        return;
    l.caption = text;
    autoSizeLabel(index);
    update();
    if (m_events)
        m_events->change();
}

HResult OutLineControl::setLabelWidth(int index, float width)
{
    if (!std::isfinite(width) || width < 0)
        return kInvalidPropertyValue;
    Label &l = lbl(index);
    if (l.width != width) {
        l.width = width;
        autoSizeLabel(index);
        update();
    }
    return kOk;
}

HResult OutLineControl::setLabelHeight(int index, float height)
{
    if (!std::isfinite(height) || height < 0)
        return kInvalidPropertyValue;
    lbl(index).height = height;
    update();
    return kOk;
}

HResult OutLineControl::setLabelAlignment(int index, std::int16_t alignment)
{
    if (alignment < 0 || alignment > 2)
        return kInvalidPropertyValue;
    lbl(index).alignment = alignment;
    update();
    return kOk;
}

void OutLineControl::setLabelFont(int index, FontObject *font)
{
    Label &l = lbl(index);
    if (l.font.get() == font)
        return;
    disconnect(l.fontConnection);
    l.font = FontHolder(font);
    l.fontConnection = connect(font, &FontObject::changed, this, [this, index] {
        autoSizeLabel(index);
        update();
    });
    autoSizeLabel(index);
    update();
}

void OutLineControl::autoSizeLabel(int index)
{
    Label &l = lbl(index);
    if (!l.autoSize || !l.font.get())
        return;
    l.height = textHeight(l.caption, l.width, l.alignment, l.font->qfont());
}

void OutLineControl::setAllFonts()
{
    for (int i = 0; i < 5; ++i)
        setLabelFont(i, m_font.get());
}

// ---- Layout -----------------------------------------------------------

void OutLineControl::layout()
{
    // Any failure ends the layout at that step; what was set stays.
    // 1. Every label 30 twips narrower than the control.
    const float width = m_width - kLabelMargin;
    for (int i = 0; i < 5; ++i)
        if (failed(setLabelWidth(i, width)))
            return;

    // 2 and 3. The text at Offset / 2, the copies at 0 and Offset.
    double offset;
    if (failed(m_offset.toDouble(&offset)))
        return;
    const double lefts[5] = {offset / 2, 0, offset, offset, 0};
    const double tops[5] = {offset / 2, 0, offset, 0, offset};
    for (int i = 0; i < 5; ++i)
        if (!toSingle(lefts[i], &lbl(i).left))
            return;
    for (int i = 0; i < 5; ++i)
        if (!toSingle(tops[i], &lbl(i).top))
            return;
    update();

    // 4. The control's height follows the text: a size change of its own.
    float height;
    if (!toSingle(double(lbl(kText).height) + 2 * offset, &height) || height < 0)
        return;
    resizeTo(m_width, height, false);
}

HResult OutLineControl::resizeTo(float widthTwips, float heightTwips, bool force)
{
    if (widthTwips < 0 || heightTwips < 0)
        return kInvalidPropertyValue;
    const bool changed = widthTwips != m_width || heightTwips != m_height;
    m_width = widthTwips;
    m_height = heightTwips;
    sizeWidget();
    if (changed || force)
        layout();
    return kOk;
}

void OutLineControl::sizeWidget()
{
    const QSize px(int(std::lround(m_width / twipsPerPixelX())), int(std::lround(m_height / twipsPerPixelY())));
    if (size() == px)
        return;
    m_sizingWidget = true;
    resize(px);
    m_sizingWidget = false;
}

void OutLineControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_sizingWidget)
        return;
    // Sized through the widget rather than setExtent: take the new size.
    const QSize expected(int(std::lround(m_width / twipsPerPixelX())), int(std::lround(m_height / twipsPerPixelY())));
    if (event->size() == expected)
        return;
    m_width = float(event->size().width() * twipsPerPixelX());
    m_height = float(event->size().height() * twipsPerPixelY());
    layout();
}

void OutLineControl::notify(const char *property)
{
    if (m_site)
        m_site->propertyChanged(QString::fromLatin1(property));
}

double OutLineControl::twipsPerPixelX() const
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double OutLineControl::twipsPerPixelY() const
{
    const int dpi = logicalDpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

namespace {

// The latest measurements of the process's controls, the latest first. A
// page fitted ahead on a control never shown (the next page, made ready
// while the operator reads the one before) is fitted again on the control
// shown when its step comes: the same texts at the same widths in the same
// font, each measured once. Used on the thread that paints only.
struct Measure
{
    QString text;
    float width = -1;
    std::int16_t alignment = 0;
    QFont font;
    double dpiX = 0;
    double dpiY = 0;
    float height = 0;
};
constexpr qsizetype kKeptMeasures = 64;

QList<Measure> &keptMeasures()
{
    static QList<Measure> kept;
    return kept;
}

} // namespace

float OutLineControl::textHeight(const QString &text, float width, std::int16_t alignment, const QFont &font)
{
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    QList<Measure> &kept = keptMeasures();
    for (const Measure &m : std::as_const(kept)) {
        if (m.width == width && m.alignment == alignment && m.dpiX == dpiX && m.dpiY == dpiY && m.text == text
            && m.font == font)
            return m.height;
    }
    QTextLayout layout(displayText(text), font, this);
    double px = layoutLabelText(layout, width / twipsPerPixelX(), alignment);
    if (text.isEmpty() || px <= 0)
        px = QFontMetricsF(font, this).lineSpacing(); // an empty label is one line high
    px = std::ceil(px - 1e-3); // a label sizes itself in whole pixels
    const float height = float(px * twipsPerPixelY());
    if (kept.size() >= kKeptMeasures)
        kept.removeLast();
    kept.prepend(Measure{text, width, alignment, font, dpiX, dpiY, height});
    return height;
}

// ---- Painting and mouse -----------------------------------------------

template <typename F>
void OutLineControl::forEachDrawnLabel(F &&f)
{
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    for (int i : kBackToFront) {
        const Label &l = lbl(i);
        if (!l.visible || l.caption.isEmpty() || !l.font.get())
            continue;
        f(l, QRectF(l.left / tx, l.top / ty, l.width / tx, l.height / ty));
    }
}

void OutLineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The copies and the text laid on the pixels in one go.
    const LabelPainter::Together together(*m_painter);
    forEachDrawnLabel([&](const Label &l, const QRectF &box) {
        m_painter->draw(painter, box, displayText(l.caption), l.font->qfont(), l.alignment,
                        toColor(l.color, palette()), this);
    });
}

HResult OutLineControl::getTextArea(QRegion *area)
{
    if (!area)
        return kPointer;
    // Each label as paintEvent draws it. Labels of one text, font and size
    // (the copies of an outlined text) are taken together.
    QRegion r;
    QList<QRectF> boxes;
    const Label *first = nullptr;
    bool alike = true;
    forEachDrawnLabel([&](const Label &l, const QRectF &box) {
        if (first)
            alike = alike && l.caption == first->caption && l.font->qfont() == first->font->qfont()
                    && l.alignment == first->alignment && box.size() == boxes.first().size();
        else
            first = &l;
        boxes.append(box);
    });
    if (first && alike) {
        r = m_painter->textArea(boxes, displayText(first->caption), first->font->qfont(), first->alignment, this);
    } else {
        forEachDrawnLabel([&](const Label &l, const QRectF &box) {
            r += m_painter->textArea(box, displayText(l.caption), l.font->qfont(), l.alignment, this);
        });
    }
    *area = r & rect();
    return kOk;
}

void OutLineControl::mousePressEvent(QMouseEvent *event)
{
    if (!m_events)
        return;
    std::int16_t button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: return;
    }
    std::int16_t shift = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) shift |= 1;
    if (mods & Qt::ControlModifier) shift |= 2;
    if (mods & Qt::AltModifier) shift |= 4;

    float x = float(event->position().x() * twipsPerPixelX());
    float y = float(event->position().y() * twipsPerPixelY());
    // Relative to the frontmost label under the pointer, else to the control.
    for (int i : kFrontToBack) {
        const Label &l = lbl(i);
        if (l.visible && x >= l.left && x < l.left + l.width && y >= l.top && y < l.top + l.height) {
            x -= l.left;
            y -= l.top;
            break;
        }
    }
    m_events->mouseDown(button, shift, x, y);
}

} // namespace outline::lib
