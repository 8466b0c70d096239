// The OutLine control's labels, layout and property quirks, looked at from
// inside the control.
#include "outlinecontrol.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace outline;
using outline::lib::OutLineControl;

Q_DECLARE_METATYPE(outline::Variant)

namespace {

// Records the control's events and change notifications in order.
class Recorder final : public IOutLineEvents, public IOutLineSite
{
public:
    QStringList log;
    std::function<void()> onChange;
    std::int16_t button = 0, shift = 0;
    float x = -1, y = -1;

    void click() override { log << "Click"; }
    void change() override
    {
        log << "Change";
        if (onChange)
            onChange();
    }
    void dblClick() override { log << "DblClick"; }
    void keyDown(std::int16_t &, std::int16_t &) override { log << "KeyDown"; }
    void keyPress(std::int16_t &) override { log << "KeyPress"; }
    void keyUp(std::int16_t &, std::int16_t &) override { log << "KeyUp"; }
    void mouseDown(std::int16_t &b, std::int16_t &s, float &px, float &py) override
    {
        log << "MouseDown";
        button = b;
        shift = s;
        x = px;
        y = py;
    }
    void mouseMove(std::int16_t &, std::int16_t &, float &, float &) override { log << "MouseMove"; }
    void mouseUp(std::int16_t &, std::int16_t &, float &, float &) override { log << "MouseUp"; }
    void propertyChanged(const QString &name) override { log << "notify " + name; }
    void controlDestroyed() override { log << "destroyed"; }
};

float extentWidth(OutLineControl &c)
{
    float w, h;
    c.getExtent(&w, &h);
    return w;
}

float extentHeight(OutLineControl &c)
{
    float w, h;
    c.getExtent(&w, &h);
    return h;
}

// A new control as a host places it: InitProperties, then its first sizing.
std::unique_ptr<OutLineControl> placed(float width, const QString &caption = QStringLiteral("Amazing grace"))
{
    auto c = std::make_unique<OutLineControl>();
    c->initProperties();
    c->setCaption(caption);
    c->setExtent(width, 1185);
    return c;
}

} // namespace

class TstOutlineLayout : public QObject
{
    Q_OBJECT
private slots:
    void newControl()
    {
        OutLineControl c;
        Variant offset;
        c.getOffset(&offset);
        QVERIFY(offset.isEmpty()); // InitProperties or ReadProperties gives it a value
        c.initProperties();
        c.getOffset(&offset);
        QCOMPARE(offset.type(), Variant::Type::Int16);
        QCOMPARE(offset.asInt16(), 30);

        QString caption;
        c.getCaption(&caption);
        QCOMPARE(caption, QStringLiteral("outLine"));
        const OleColor colours[5] = {0x00FFFF, 0x80000012, 0, 0x80000012, 0x80000012};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(c.label(i).caption, QStringLiteral("outLine"));
            QCOMPARE(c.label(i).color, colours[i]);
            QVERIFY(c.label(i).visible);
            QCOMPARE(c.label(i).alignment, 0);
            // InitProperties shares the control's font object.
            QCOMPARE(c.label(i).font->name(), QStringLiteral("Arial"));
            QCOMPARE(c.label(i).font->size(), 48.0f);
            QVERIFY(c.label(i).font->bold());
            QCOMPARE(c.label(i).font.get(), c.label(0).font.get());
        }
    }

    void layout_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<Variant>("offset");
        QTest::addColumn<float>("labelWidth");
        QTest::addColumn<QList<QPointF>>("positions");
        QTest::addColumn<float>("margin"); // control height - text label height

        QTest::newRow("3000 wide, Offset 30")
            << 3000.f << Variant::int16(30) << 2970.f
            << QList<QPointF>{{15, 15}, {0, 0}, {30, 30}, {30, 0}, {0, 30}} << 60.f;
        QTest::newRow("odd Offset 45 puts the text at 22.5")
            << 3000.f << Variant::int16(45) << 2970.f
            << QList<QPointF>{{22.5, 22.5}, {0, 0}, {45, 45}, {45, 0}, {0, 45}} << 90.f;
        QTest::newRow("outline depth 120")
            << 8000.f << Variant::int32(120) << 7970.f
            << QList<QPointF>{{60, 60}, {0, 0}, {120, 120}, {120, 0}, {0, 120}} << 240.f;
        QTest::newRow("Offset held as text")
            << 3000.f << Variant::text(QStringLiteral("45")) << 2970.f
            << QList<QPointF>{{22.5, 22.5}, {0, 0}, {45, 45}, {45, 0}, {0, 45}} << 90.f;
        QTest::newRow("empty Offset counts as 0")
            << 3000.f << Variant() << 2970.f
            << QList<QPointF>{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}} << 0.f;
        QTest::newRow("exactly 30 wide leaves labels 0 wide")
            << 30.f << Variant::int16(30) << 0.f
            << QList<QPointF>{{15, 15}, {0, 0}, {30, 30}, {30, 0}, {0, 30}} << 60.f;
    }

    void layout()
    {
        QFETCH(float, width);
        QFETCH(Variant, offset);
        QFETCH(float, labelWidth);
        QFETCH(QList<QPointF>, positions);
        QFETCH(float, margin);

        OutLineControl c;
        c.initProperties();
        c.setOffset(offset);
        c.setExtent(width, 500);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(c.label(i).width, labelWidth);
            QCOMPARE(QPointF(c.label(i).left, c.label(i).top), positions.at(i));
            QCOMPARE(c.label(i).height, c.label(0).height);
        }
        QVERIFY(c.label(0).height > 0);
        QCOMPARE(extentHeight(c), c.label(0).height + margin);
        QCOMPARE(extentWidth(c), width);
        std::int32_t h;
        c.getHeight(&h);
        QCOMPARE(h, qRound(c.label(0).height));
    }

    // A failing step ends the layout; what was set before it stays.
    void layoutStops_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<Variant>("offset");
        QTest::addColumn<bool>("widthsSet");

        QTest::newRow("control narrower than 30") << 20.f << Variant::int16(60) << false;
        QTest::newRow("Offset not a number") << 5000.f << Variant::text(QStringLiteral("wide")) << true;
        QTest::newRow("Offset overflows a single") << 5000.f << Variant::dbl(1e300) << true;
    }

    void layoutStops()
    {
        QFETCH(float, width);
        QFETCH(Variant, offset);
        QFETCH(bool, widthsSet);

        auto c = placed(3000);
        const float heightBefore = extentHeight(*c);
        c->setOffset(offset);
        c->setExtent(width, heightBefore);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(c->label(i).width, widthsSet ? width - 30 : 2970.f);
            QCOMPARE(c->label(1).left, 0.f);
            QCOMPARE(c->label(0).left, 15.f); // not moved
            QCOMPARE(c->label(2).top, 30.f);
        }
        QCOMPARE(extentHeight(*c), heightBefore); // height not updated
        QCOMPARE(extentWidth(*c), width);
    }

    void offsetWaitsForTheNextLayout()
    {
        auto c = placed(3000);
        c->setOffset(Variant::int16(60));
        QCOMPARE(c->label(2).left, 30.f);
        c->setExtent(3000, extentHeight(*c)); // same size: no layout
        QCOMPARE(c->label(2).left, 30.f);
        c->setCaption(QStringLiteral("Amazing grace")); // the same text still lays out
        QCOMPARE(c->label(2).left, 60.f);
        QCOMPARE(c->label(0).top, 30.f);
        QCOMPARE(extentHeight(*c), c->label(0).height + 120);
    }

    void copiesShown_data()
    {
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<QList<int>>("shown");

        QTest::newRow("outline") << true << true << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("shadow") << false << true << QList<int>{0, 2};
        QTest::newRow("outline without shadow") << true << false << QList<int>{0, 1, 3, 4};
        QTest::newRow("neither") << false << false << QList<int>{0};
    }

    void copiesShown()
    {
        QFETCH(bool, outline);
        QFETCH(bool, shadow);
        QFETCH(QList<int>, shown);

        auto c = placed(3000);
        c->setOutLine(outline);
        c->setShadow(shadow);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(c->label(i).visible, shown.contains(i));
        bool o, s;
        c->getOutLine(&o);
        c->getShadow(&s);
        QCOMPARE(o, outline);
        QCOMPARE(s, shadow);
    }

    void widthAndHeightProperties()
    {
        auto c = placed(3000);
        const float extent = extentHeight(*c);
        std::int32_t w;
        c->getWidth(&w);
        QCOMPARE(w, 3000);

        QCOMPARE(c->setWidth(1000), kOk);
        c->getWidth(&w);
        QCOMPARE(w, 1030);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(c->label(i).width, 1000.f);
        QCOMPARE(extentWidth(*c), 3000.f); // the control keeps its own size
        QCOMPARE(extentHeight(*c), extent);

        // The next layout gives the labels the control's width less 30 again.
        c->setCaption(QStringLiteral("Amazing grace"));
        c->getWidth(&w);
        QCOMPARE(w, 3000);

        std::int32_t h;
        c->getHeight(&h);
        QCOMPARE(double(h), std::round(extentHeight(*c) - 60));
        QCOMPARE(c->setHeight(2000), kOk);
        c->getHeight(&h);
        QCOMPARE(h, 2000);
        QCOMPARE(c->label(4).height, 2000.f);
    }

    void refusedValues_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("negative Width") << 0;
        QTest::newRow("negative Height") << 1;
        QTest::newRow("Alignment 3") << 2;
    }

    void refusedValues()
    {
        QFETCH(int, which);
        Recorder rec; // outlives the control it listens to
        auto c = placed(3000);
        c->setSite(&rec);
        HResult hr = kOk;
        switch (which) {
        case 0: hr = c->setWidth(-1); break;
        case 1: hr = c->setHeight(-5); break;
        case 2: hr = c->setAlignment(3); break;
        }
        QCOMPARE(hr, kInvalidPropertyValue);
        QVERIFY(rec.log.isEmpty()); // no change notification
        QCOMPARE(c->label(0).width, 2970.f);
        QCOMPARE(c->label(0).alignment, 0);
        QVERIFY(c->label(0).height > 0);
    }

    // Controls measure their text alike (the next page is fitted ahead on
    // a control of its own): a control's labels take the height of its own
    // text in its own font at its own width, not one another control
    // measured before it.
    void heightOfItsOwnText_data()
    {
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("width");
        QTest::addColumn<QString>("more"); // added to the caption
        QTest::addColumn<bool>("taller");
        QTest::newRow("the same text, font and width") << 48.f << 4000.f << QString() << false;
        QTest::newRow("a larger font") << 60.f << 4000.f << QString() << true;
        QTest::newRow("narrower") << 48.f << 2500.f << QString() << true;
        QTest::newRow("a line more") << 48.f << 4000.f << QStringLiteral("\r\nthe sound") << true;
    }
    void heightOfItsOwnText()
    {
        QFETCH(float, size);
        QFETCH(float, width);
        QFETCH(QString, more);
        QFETCH(bool, taller);
        const QString text = QStringLiteral("Amazing grace how sweet the sound that saved a wretch like me");
        auto first = placed(4000, text);
        auto second = placed(4000, text);
        IOutLineFont *font = nullptr;
        QCOMPARE(second->getFont(&font), kOk);
        const FontRef ref = FontRef::adopt(font);
        QCOMPARE(ref->setSize(size), kOk);
        second->setExtent(width, 1185);
        second->setCaption(text + more);
        // The first control measured the same text before; it keeps its
        // height, and measured again it has the same.
        const float before = first->label(0).height;
        first->setCaption(QString());
        first->setCaption(text);
        QCOMPARE(first->label(0).height, before);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(second->label(i).height, second->label(0).height);
        if (taller)
            QVERIFY2(second->label(0).height > before,
                     qPrintable(QStringLiteral("%1 against %2").arg(second->label(0).height).arg(before)));
        else
            QCOMPARE(second->label(0).height, before);
    }

    void readingFontNarrowsTheControl()
    {
        auto c = placed(3000);
        IOutLineFont *font = nullptr;
        QCOMPARE(c->getFont(&font), kOk);
        FontRef ref = FontRef::adopt(font);
        QCOMPARE(extentWidth(*c), 2970.f);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(c->label(i).width, 2940.f);
        QCOMPARE(extentHeight(*c), c->label(0).height + 60);

        FontRef again;
        {
            IOutLineFont *f2 = nullptr;
            c->getFont(&f2);
            again = FontRef::adopt(f2);
        }
        QCOMPARE(again.get(), ref.get()); // the same object each time
        QCOMPARE(extentWidth(*c), 2940.f);
    }

    void fontObjectIsShared()
    {
        // A loaded control's labels keep their own font objects until Font
        // is read.
        OutLineControl c;
        c.setOffset(Variant::int16(30));
        c.setCaption(QStringLiteral("Amazing grace"));
        c.setExtent(3000, 1185);
        QVERIFY(c.label(0).font.get() != c.label(1).font.get());

        const float before = c.label(0).height;
        IOutLineFont *f = nullptr;
        c.getFont(&f);
        FontRef font = FontRef::adopt(f);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(c.label(i).font.get(), c.label(0).font.get());

        const float controlHeight = extentHeight(c);
        QCOMPARE(font->setSize(24), kOk);
        QVERIFY(c.label(0).height < before / 1.5f);
        for (int i = 1; i < 5; ++i) {
            QCOMPARE(c.label(i).font->size(), 24.0f);
            QCOMPARE(c.label(i).height, c.label(0).height);
        }
        // The control's own height waits for the next layout.
        QCOMPARE(extentHeight(c), controlHeight);
        c.setCaption(QStringLiteral("Amazing grace"));
        QCOMPARE(extentHeight(c), c.label(0).height + 60);

        QCOMPARE(font->setName(QStringLiteral("DejaVu Serif")), kOk);
        QCOMPARE(font->setBold(false), kOk);
        QCOMPARE(font->setItalic(true), kOk);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(c.label(i).font->name(), QStringLiteral("DejaVu Serif"));
            QVERIFY(!c.label(i).font->bold());
            QVERIFY(c.label(i).font->italic());
        }
        QCOMPARE(font->setSize(0), kInvalidPropertyValue);
    }

    void writingFontSharesWithoutLayout()
    {
        Recorder rec; // outlives the control it listens to
        auto a = placed(3000);
        auto b = placed(3000);
        IOutLineFont *f = nullptr;
        a->getFont(&f);
        FontRef fa = FontRef::adopt(f);
        b->setSite(&rec);
        const float width = extentWidth(*b);
        QCOMPARE(b->setFont(fa.get()), kOk);
        QCOMPARE(extentWidth(*b), width);
        QVERIFY(rec.log.isEmpty());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(b->label(i).font.get(), static_cast<outline::lib::FontObject *>(fa.get()));
        fa->setSize(20);
        QCOMPARE(b->label(3).font->size(), 20.0f);
        QCOMPARE(b->setFont(nullptr), kPointer);
    }

    // Change comes from each label as it takes the text, before the change
    // notification and the layout.
    void captionWriteRaisesChangeFiveTimes()
    {
        Recorder rec; // outlives the control it listens to
        auto c = placed(3000);
        c->advise(kOutLineEventsId, &rec);
        c->setSite(&rec);
        c->setOffset(Variant::int16(60));
        rec.log.clear();

        QList<float> leftsSeen;
        QList<float> heightsSeen;
        rec.onChange = [&] {
            leftsSeen << c->label(0).left;
            heightsSeen << extentHeight(*c);
        };
        const float oneLine = extentHeight(*c);
        const QString longText = QStringLiteral("Amazing grace how sweet the sound that saved a wretch like me");
        QCOMPARE(c->setCaption(longText), kOk);

        QCOMPARE(rec.log, QStringList({"Change", "Change", "Change", "Change", "Change", "notify Caption"}));
        QCOMPARE(leftsSeen, QList<float>({15, 15, 15, 15, 15}));
        QCOMPARE(heightsSeen, QList<float>({oneLine, oneLine, oneLine, oneLine, oneLine}));
        QCOMPARE(c->label(0).left, 30.f);
        QVERIFY(extentHeight(*c) > oneLine + 60); // wraps: taller
        QCOMPARE(extentHeight(*c), c->label(0).height + 120);

        // The same text again: no Change, but the layout runs.
        rec.log.clear();
        c->setCaption(longText);
        QCOMPARE(rec.log, QStringList({"notify Caption"}));
    }

    void changeHandlerRunsInsideTheWrite()
    {
        Recorder rec; // outlives the control it listens to
        auto c = placed(3000);
        c->advise(kOutLineEventsId, &rec);
        int reads = 0;
        rec.onChange = [&] {
            if (reads++ == 0) {
                IOutLineFont *f = nullptr;
                c->getFont(&f); // the projection reads the font size here
                f->release();
            }
        };
        c->setCaption(QStringLiteral("Blessed assurance"));
        QCOMPARE(reads, 5);
        QCOMPARE(extentWidth(*c), 2970.f);
        QCOMPARE(c->label(0).width, 2940.f);
    }

    void otherPropertiesNotify()
    {
        Recorder rec; // outlives the control it listens to
        auto c = placed(3000);
        c->setSite(&rec);
        c->setForeColor(0xFF);
        c->setBackColor(0xFF0000);
        c->setAlignment(2);
        c->setAutoSize(true);
        c->setOffset(Variant::int16(30));
        c->setOutLine(true);
        c->setShadow(true);
        c->setWidth(100);
        c->setHeight(100);
        QCOMPARE(rec.log, QStringList({"notify ForeColor", "notify BackColor", "notify Alignment",
                                       "notify AutoSize", "notify Offset", "notify OutLine",
                                       "notify Shadow", "notify Width", "notify Height"}));
        OleColor fore, back;
        c->getForeColor(&fore);
        c->getBackColor(&back);
        QCOMPARE(fore, OleColor(0xFF));
        QCOMPARE(back, OleColor(0xFF0000));
        for (int i = 1; i < 5; ++i)
            QCOMPARE(c->label(i).color, OleColor(0xFF0000));
        QCOMPARE(c->label(0).color, OleColor(0xFF));
    }

    void mouseDownIsRelativeToThePressedLabel_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("wantButton");
        QTest::addColumn<int>("wantShift");
        QTest::addColumn<QPointF>("twips");

        // At 15 twips per pixel; the text label lies at (15, 15).
        QTest::newRow("on the text") << QPoint(10, 10) << Qt::LeftButton << Qt::KeyboardModifiers()
                                     << 1 << 0 << QPointF(135, 135);
        QTest::newRow("upper-left copy only") << QPoint(0, 1) << Qt::RightButton
                                              << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 1
                                              << QPointF(0, 15);
        QTest::newRow("ctrl alt middle") << QPoint(4, 3) << Qt::MiddleButton
                                         << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                         << 4 << 6 << QPointF(45, 30);
    }

    void mouseDownIsRelativeToThePressedLabel()
    {
        QFETCH(QPoint, pixel);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, wantButton);
        QFETCH(int, wantShift);
        QFETCH(QPointF, twips);

        Recorder rec; // outlives the control it listens to
        auto c = placed(3000);
        c->advise(kOutLineEventsId, &rec);
        QTest::mousePress(c.get(), button, modifiers, pixel);
        QCOMPARE(rec.log, QStringList({"MouseDown"}));
        QCOMPARE(int(rec.button), wantButton);
        QCOMPARE(int(rec.shift), wantShift);
        QCOMPARE(QPointF(rec.x, rec.y), twips);
    }

    void hostSizingThroughTheWidget()
    {
        // A widget resized directly (not through setExtent) lays out too.
        QWidget window;
        window.resize(600, 300);
        auto *c = new OutLineControl(&window);
        c->initProperties();
        window.show();
        c->resize(300, 80);
        QCOMPARE(extentWidth(*c), 4500.f);
        QCOMPARE(c->label(0).width, 4470.f);
        QCOMPARE(extentHeight(*c), c->label(0).height + 60);
        QCOMPARE(c->height(), qRound(extentHeight(*c) / 15));
    }

    void destroyedTellsTheSite()
    {
        Recorder rec;
        {
            OutLineControl c;
            c.setSite(&rec);
        }
        QCOMPARE(rec.log, QStringList({"destroyed"}));
    }
};

QTEST_MAIN(TstOutlineLayout)
#include "tst_outlinelayout.moc"
