// What an OutLine control keeps in its host window's property bag, how it
// reads it back, and the stored designs of the windows' controls.
#include "outlinetest.h"
#include "platform/outlinedesign.h"
#include "platform/outlinehost.h"
#include "platform/outlinepropertybag.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace outline;

Q_DECLARE_METATYPE(outline::Variant)

namespace {

constexpr std::int32_t kButtonText = std::int32_t(0x80000012u);

QStringList keys(const OutlinePropertyBag &bag)
{
    QStringList k;
    for (const auto &e : bag.entries())
        k << e.key;
    return k;
}

QList<std::int32_t> int32s(const OutlinePropertyBag &bag, const QString &key)
{
    QList<std::int32_t> v;
    for (const auto &e : bag.entries())
        if (e.key == key)
            v << e.value.asInt32();
    return v;
}

// Logs the keys read, so the order of reading can be seen next to events.
class LoggingBag final : public IPropertyBag
{
public:
    LoggingBag(OutlinePropertyBag bag, QStringList *log) : m_bag(std::move(bag)), m_log(log) {}
    HResult readProperty(const QString &key, const Variant &def, Variant *value) override
    {
        *m_log << key;
        return m_bag.readProperty(key, def, value);
    }
    HResult writeProperty(const QString &key, const Variant &value, const Variant &def) override
    {
        return m_bag.writeProperty(key, value, def);
    }

private:
    OutlinePropertyBag m_bag;
    QStringList *m_log;
};

// The stored data of a designed control less the entries under `without`.
OutlinePropertyBag storedWithout(const QStringList &without)
{
    const OutlineDesign design = OutlineDesigns::optionsPreview1();
    OutlinePropertyBag bag;
    for (const auto &e : design.properties.entries())
        if (!without.contains(e.key, Qt::CaseInsensitive))
            bag.append(e.key, e.value);
    return bag;
}

} // namespace

class TstOutlinePersistence : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;

    // A control placed on a window for the first time.
    OutlineControl *newControl(double width = 3000)
    {
        OutlineControl *c = OutlineControl::create(m_window.get());
        if (c) {
            c->initProperties();
            c->setGeometry(0, 0, width, 1185);
        }
        return c;
    }

    // A control loaded with its window from `bag`.
    OutlineControl *loadedControl(OutlinePropertyBag &bag, HResult *hr = nullptr)
    {
        OutlineControl *c = OutlineControl::create(m_window.get());
        if (c) {
            const HResult r = c->readProperties(bag);
            if (hr)
                *hr = r;
        }
        return c;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        outlinetest::useRegistry(m_dir.filePath(QStringLiteral("classes.ini")));
        QVERIFY(outlinetest::registerLibrary());
    }

    void init() { m_window = std::make_unique<QWidget>(); }
    void cleanup() { m_window.reset(); }

    void writeFreshControl()
    {
        OutlineControl *c = newControl();
        QVERIFY(c);
        OutlinePropertyBag bag;
        QCOMPARE(c->writeProperties(bag), kOk);

        QStringList expected;
        for (const char *k : {"Caption", "Width", "Height"})
            for (int i = 0; i < 5; ++i)
                expected << QString::fromLatin1(k);
        // InitProperties shared the control's font: no label font differs.
        for (int i = 0; i < 5; ++i)
            expected << QStringLiteral("Alignment");
        expected << QStringLiteral("Forecolor");
        for (int i = 0; i < 4; ++i)
            expected << QStringLiteral("Backcolor");
        QCOMPARE(keys(bag), expected);

        for (const auto &e : bag.entries()) {
            if (e.key == QLatin1String("Caption"))
                QCOMPARE(e.value.asText(), QStringLiteral("outLine"));
            if (e.key == QLatin1String("Width")) {
                QCOMPARE(e.value.type(), Variant::Type::Single);
                QCOMPARE(e.value.asSingle(), 2970.f); // from before the Font reads
            }
            if (e.key == QLatin1String("Alignment"))
                QCOMPARE(e.value.asInt16(), 0);
        }
        QCOMPARE(int32s(bag, QStringLiteral("Forecolor")), QList<std::int32_t>({0x00FFFF}));
        QCOMPARE(int32s(bag, QStringLiteral("Backcolor")),
                 QList<std::int32_t>({kButtonText, 0, kButtonText, kButtonText}));
        // The five Font reads each narrowed the control by 30 twips.
        QCOMPARE(c->width(), 3000.0 - 5 * 30);
    }

    void writeLoadedControlStoresOneFont()
    {
        // Loaded controls keep their labels' own fonts: label 0's is stored,
        // the later ones are the shared font by then.
        OutlinePropertyBag stored = OutlineDesigns::optionsPreview1().properties;
        OutlineControl *c = loadedControl(stored);
        QVERIFY(c);
        c->setGeometry(0, 0, 690, 1185);
        OutlinePropertyBag bag;
        QCOMPARE(c->writeProperties(bag), kOk);
        QCOMPARE(bag.count(QStringLiteral("Font")), 1);
        const FontData font = bag.value(QStringLiteral("Font")).asFont().data;
        QCOMPARE(font.name, QStringLiteral("Arial"));
        QCOMPARE(font.size, 48.f);
        QCOMPARE(font.weight, 700);
    }

    void writtenOnlyWhenNotDefault_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<Variant>("offset");
        QTest::addColumn<int>("captions");
        QTest::addColumn<QList<bool>>("outlineEntries");
        QTest::addColumn<QList<bool>>("shadowEntries");
        QTest::addColumn<int>("offsets");

        QTest::newRow("defaults") << "HTcontrol" << true << true << Variant::int16(30)
                                  << 0 << QList<bool>{} << QList<bool>{} << 0;
        QTest::newRow("empty caption is stored") << "" << true << true << Variant::int16(30)
                                                 << 5 << QList<bool>{} << QList<bool>{} << 0;
        QTest::newRow("no outline") << "H" << false << true << Variant::int16(30)
                                    << 5 << QList<bool>{false, false, false} << QList<bool>{} << 0;
        QTest::newRow("no shadow") << "H" << true << false << Variant::int16(30)
                                   << 5 << QList<bool>{} << QList<bool>{false} << 0;
        QTest::newRow("offset 60") << "H" << true << true << Variant::int16(60)
                                   << 5 << QList<bool>{} << QList<bool>{} << 1;
        QTest::newRow("offset 30 as a single") << "H" << true << true << Variant::single(30)
                                               << 5 << QList<bool>{} << QList<bool>{} << 0;
    }

    void writtenOnlyWhenNotDefault()
    {
        QFETCH(QString, caption);
        QFETCH(bool, outline);
        QFETCH(bool, shadow);
        QFETCH(Variant, offset);
        QFETCH(int, captions);
        QFETCH(QList<bool>, outlineEntries);
        QFETCH(QList<bool>, shadowEntries);
        QFETCH(int, offsets);

        OutlineControl *c = newControl();
        QVERIFY(c);
        c->setCaption(caption);
        c->setOutLineShown(outline);
        c->setShadow(shadow);
        c->setOffset(offset);
        OutlinePropertyBag bag;
        QCOMPARE(c->writeProperties(bag), kOk);

        QCOMPARE(bag.count(QStringLiteral("Caption")), captions);
        QList<bool> o, s;
        for (const auto &e : bag.entries()) {
            if (e.key == QLatin1String("Outline"))
                o << e.value.asBoolean();
            if (e.key == QLatin1String("Shadow"))
                s << e.value.asBoolean();
        }
        QCOMPARE(o, outlineEntries);
        QCOMPARE(s, shadowEntries);
        QCOMPARE(bag.count(QStringLiteral("Offset")), offsets);
        // Always stored: the text write default never equals a number.
        for (const char *k : {"Width", "Height", "Alignment", "Backcolor"})
            QCOMPARE(bag.count(QString::fromLatin1(k)), k[0] == 'B' ? 4 : 5);
        QCOMPARE(bag.count(QStringLiteral("Forecolor")), 1);

        // Read back into a new control.
        QSignalSpy change(c, &OutlineControl::change);
        OutlineControl *loaded = loadedControl(bag);
        QVERIFY(loaded);
        QCOMPARE(loaded->caption(), caption);
        QCOMPARE(loaded->outLineShown(), outline);
        QCOMPARE(loaded->shadow(), shadow);
        double want = 0, got = 0;
        offset.toDouble(&want);
        loaded->offset().toDouble(&got);
        QCOMPARE(got, want);
        QCOMPARE(loaded->foreColor(), c->foreColor());
        QCOMPARE(loaded->backColor(), c->backColor());
    }

    void readWithoutBackcolorOrAlignment()
    {
        OutlinePropertyBag stored = storedWithout({QStringLiteral("backcolor"), QStringLiteral("alignment")});
        OutlineControl *c = loadedControl(stored);
        QVERIFY(c);
        QCOMPARE(c->alignment(), 2); // centred, though a new control is left aligned
        QCOMPARE(c->backColor(), OleColor(0));

        // Copies 2, 3 and 4 are yellow: seen in what the control writes.
        c->setGeometry(0, 0, 690, 1185);
        OutlinePropertyBag out;
        QCOMPARE(c->writeProperties(out), kOk);
        QCOMPARE(int32s(out, QStringLiteral("Backcolor")), QList<std::int32_t>({0, 0xFFFF, 0xFFFF, 0xFFFF}));
        for (const auto &e : out.entries())
            if (e.key == QLatin1String("Alignment"))
                QCOMPARE(e.value.asInt16(), 2);
    }

    void readWithoutHeightForecolorOrFont()
    {
        OutlinePropertyBag stored =
            storedWithout({QStringLiteral("height"), QStringLiteral("forecolor"), QStringLiteral("font")});
        OutlineControl *c = loadedControl(stored);
        QVERIFY(c);
        QCOMPARE(c->controlHeight(), 1000);
        QCOMPARE(c->foreColor(), OleColor(0x00FFFF));
        OutlinePropertyBag out;
        c->writeProperties(out);
        QCOMPARE(out.value(QStringLiteral("Font")).asFont().data.name, QStringLiteral("Arial"));
    }

    void readAppliesOnlyTheFontName()
    {
        OutlinePropertyBag stored = storedWithout({QStringLiteral("font")});
        FontData small;
        small.name = QStringLiteral("DejaVu Serif");
        small.size = 12;
        small.weight = 400;
        small.italic = true;
        stored.append(QStringLiteral("font"), Variant::font(small));
        OutlineControl *c = loadedControl(stored);
        QVERIFY(c);
        OutlinePropertyBag out;
        c->writeProperties(out);
        const FontData label0 = out.value(QStringLiteral("Font")).asFont().data;
        QCOMPARE(label0.name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(label0.size, 48.f);
        QCOMPARE(label0.weight, 700);
        QVERIFY(!label0.italic);
    }

    void readWithoutWidthKeepsTheLabelWidths()
    {
        OutlinePropertyBag stored = storedWithout({QStringLiteral("width")});
        OutlineControl *c = loadedControl(stored);
        QVERIFY(c);
        QCOMPARE(c->controlWidth(), 2970 + 30); // a new control's labels are 2970 wide
    }

    // Loading raises Change five times while reading "Caption", before any
    // other key is read.
    void readingCaptionRaisesChangeFirst_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("changes");
        QTest::newRow("empty caption") << QString() << 5;
        QTest::newRow("H") << QStringLiteral("H") << 5;
        QTest::newRow("the caption a new control has") << QStringLiteral("outLine") << 0;
    }

    void readingCaptionRaisesChangeFirst()
    {
        QFETCH(QString, caption);
        QFETCH(int, changes);
        OutlinePropertyBag stored = storedWithout({QStringLiteral("caption")});
        for (int i = 0; i < 5; ++i)
            stored.append(QStringLiteral("caption"), Variant::text(caption));

        QStringList log;
        LoggingBag bag(stored, &log);
        OutlineControl *c = OutlineControl::create(m_window.get());
        QVERIFY(c);
        connect(c, &OutlineControl::change, this, [&log] { log << QStringLiteral("change"); });
        QCOMPARE(c->object()->readProperties(&bag), kOk);

        QCOMPARE(log.count(QStringLiteral("change")), changes);
        const int lastChange = log.lastIndexOf(QStringLiteral("change"));
        for (int i = 0; i <= lastChange; ++i)
            QVERIFY2(log.at(i) == QLatin1String("Caption") || log.at(i) == QLatin1String("change"),
                     qPrintable(log.join(QLatin1Char(' '))));
        // Then the keys in their order.
        log.removeAll(QStringLiteral("change"));
        QStringList expected;
        for (const char *k : {"Caption", "Width", "Height", "Font", "Alignment"})
            for (int i = 0; i < 5; ++i)
                expected << QString::fromLatin1(k);
        expected << "Forecolor" << "Backcolor" << "Backcolor" << "Backcolor" << "Backcolor"
                 << "Outline" << "Outline" << "Outline" << "Shadow" << "Offset";
        QCOMPARE(log, expected);
    }

    // A value that does not convert ends the reading there.
    void readStopsAtABadValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Variant>("value");
        QTest::addColumn<HResult>("error");
        QTest::newRow("width not a number") << "width" << Variant::text(QStringLiteral("wide")) << kTypeMismatch;
        QTest::newRow("negative width") << "width" << Variant::single(-5) << kInvalidPropertyValue;
        QTest::newRow("alignment 7") << "alignment" << Variant::int16(7) << kInvalidPropertyValue;
        QTest::newRow("alignment overflow") << "alignment" << Variant::int32(70000) << kOverflow;
        QTest::newRow("colour not a number") << "forecolor" << Variant::text(QStringLiteral("red")) << kTypeMismatch;
    }

    void readStopsAtABadValue()
    {
        QFETCH(QString, key);
        QFETCH(Variant, value);
        QFETCH(HResult, error);
        OutlinePropertyBag stored = storedWithout({key, QStringLiteral("offset")});
        OutlinePropertyBag bad;
        bad.append(key, value);
        for (const auto &e : stored.entries())
            bad.append(e.key, e.value);
        bad.append(QStringLiteral("shadow"), Variant::boolean(false));
        bad.append(QStringLiteral("offset"), Variant::int16(60));

        HResult hr = kOk;
        OutlineControl *c = loadedControl(bad, &hr);
        QVERIFY(c);
        QCOMPARE(hr, error);
        QCOMPARE(c->caption(), QStringLiteral("H")); // read before the failure
        QVERIFY(c->shadow());                        // never read: a new control's value
        QVERIFY(c->offset().isEmpty());              // stays empty
    }

    void designsOfTheWindows_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<OleColor>("fore");
        QTest::addColumn<OleColor>("back");
        QTest::addColumn<QRect>("placement");
        QTest::addColumn<bool>("visible");

        QTest::newRow("lblScreen(0)") << 0 << QString() << 2 << OleColor(0xFFFF) << OleColor(0x80000012)
                                      << QRect(5220, 1080, 36525, 1185) << true;
        QTest::newRow("olBibleVerse") << 1 << QString() << 0 << OleColor(0xFFFF) << OleColor(0x80000012)
                                      << QRect(900, 7020, 270, 1185) << false;
        QTest::newRow("OutLine1") << 2 << "H" << 0 << OleColor(0xFFFF) << OleColor(0x80000012)
                                  << QRect(900, 435, 690, 1185) << true;
        QTest::newRow("OutLine2") << 3 << "H" << 0 << OleColor(0) << OleColor(0x8000000E)
                                  << QRect(2520, 435, 690, 1185) << true;
    }

    void designsOfTheWindows()
    {
        QFETCH(int, which);
        QFETCH(QString, caption);
        QFETCH(int, alignment);
        QFETCH(OleColor, fore);
        QFETCH(OleColor, back);
        QFETCH(QRect, placement);
        QFETCH(bool, visible);

        const OutlineDesign design = which == 0 ? OutlineDesigns::projectionText()
            : which == 1                        ? OutlineDesigns::projectionBibleVerse()
            : which == 2                        ? OutlineDesigns::optionsPreview1()
                                                : OutlineDesigns::optionsPreview2();
        const OutlinePropertyBag &bag = design.properties;
        QCOMPARE(bag.entries().at(0).key, QStringLiteral("_extentx"));
        QCOMPARE(bag.entries().at(1).key, QStringLiteral("_extenty"));
        for (const char *k : {"Caption", "Width", "Height", "Alignment"})
            QCOMPARE(bag.count(QString::fromLatin1(k)), 5);
        QCOMPARE(bag.count(QStringLiteral("Font")), 1);
        QCOMPARE(bag.count(QStringLiteral("Forecolor")), 1);
        QCOMPARE(bag.count(QStringLiteral("Backcolor")), 4);
        QCOMPARE(bag.count(QStringLiteral("Outline")) + bag.count(QStringLiteral("Shadow"))
                     + bag.count(QStringLiteral("Offset")),
                 0);

        QString error;
        OutlineControl *c = OutlineControl::load(design, m_window.get(), &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->widget()->objectName(), design.name);
        QCOMPARE(c->caption(), caption);
        QCOMPARE(int(c->alignment()), alignment);
        QCOMPARE(c->foreColor(), fore);
        QCOMPARE(c->backColor(), back);
        QVERIFY(c->outLineShown());
        QVERIFY(c->shadow());
        QCOMPARE(c->offset().asInt16(), 30);
        QCOMPARE(QRect(int(c->left()), int(c->top()), int(c->width()), placement.height()), placement);
        QCOMPARE(c->isVisible(), visible);
        // Laid out by its placement: labels 30 narrower, height from the text.
        QCOMPARE(c->controlWidth(), placement.width());
        QCOMPARE(c->height(), c->controlHeight() + 60.0);
    }

    void extentsOfTheBibleReference()
    {
        const OutlinePropertyBag bag = OutlineDesigns::projectionBibleVerse().properties;
        QCOMPARE(bag.value(QStringLiteral("_extentx")).asInt32(), 476);
        QCOMPARE(bag.value(QStringLiteral("_extenty")).asInt32(), 2090);
    }

    void bagComparesLikeTheDesignStore_data()
    {
        QTest::addColumn<Variant>("a");
        QTest::addColumn<Variant>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("text never equals a number")
            << Variant::text(QStringLiteral("30")) << Variant::int16(30) << false;
        QTest::newRow("numbers of other types") << Variant::single(30) << Variant::int16(30) << true;
        QTest::newRow("True is -1") << Variant::boolean(true) << Variant::int16(-1) << true;
        QTest::newRow("texts by case") << Variant::text(QStringLiteral("H")) << Variant::text(QStringLiteral("h")) << false;
        QTest::newRow("fonts of the same data but other objects")
            << Variant::font(FontData{QStringLiteral("Arial"), 48, 700}, reinterpret_cast<void *>(1))
            << Variant::font(FontData{QStringLiteral("Arial"), 48, 700}, reinterpret_cast<void *>(2)) << false;
        QTest::newRow("the same font object")
            << Variant::font(FontData{QStringLiteral("Arial"), 48, 700}, reinterpret_cast<void *>(1))
            << Variant::font(FontData{QStringLiteral("Arial"), 12, 400}, reinterpret_cast<void *>(1)) << true;
    }

    void bagComparesLikeTheDesignStore()
    {
        QFETCH(Variant, a);
        QFETCH(Variant, b);
        QFETCH(bool, same);
        QCOMPARE(OutlinePropertyBag::sameValue(a, b), same);
        QCOMPARE(OutlinePropertyBag::sameValue(b, a), same);
    }
};

QTEST_MAIN(TstOutlinePersistence)
#include "tst_outlinepersistence.moc"
