#include "platform/outlinehost.h"

#include "outline/classregistry.h"
#include "platform/outlinedesign.h"
#include "platform/outlinepropertybag.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMessageBox>
#include <QSettings>

#include <cmath>

// The library's names this file uses (named one by one, so that nothing
// else of the library's namespace reaches code compiled after this file).
using outline::FontRef;
using outline::GetClassObjectFn;
using outline::Guid;
using outline::HResult;
using outline::IOutLine;
using outline::IOutLineClassFactory;
using outline::IOutLineEvents;
using outline::IOutLineFont;
using outline::IOutLineObject;
using outline::IOutLineSite;
using outline::OleColor;
using outline::Variant;
using outline::failed;
using outline::kClassFactoryId;
using outline::kFail;
using outline::kGetClassObjectSymbol;
using outline::kInterfaceName;
using outline::kLibraryFileName;
using outline::kOutLineEventsId;
using outline::kOutLineInterfaceId;
using outline::kOutLineObjectId;
using outline::kProgramId;
namespace registry = outline::registry;

namespace OutlineHost {

namespace {

// Libraries once loaded stay loaded until the program ends: controls and
// font objects handed out keep code of theirs in use. The table is never
// destroyed either, so the libraries stay reachable to the very end (a
// leak checker at exit sees them held, not lost).
QLibrary *loadedLibrary(const QString &path, QString *error)
{
    static auto *const libraries = new QHash<QString, QLibrary *>;
    if (QLibrary *lib = libraries->value(path))
        return lib;
    auto *lib = new QLibrary(path);
    if (!lib->load()) {
        if (error)
            *error = QStringLiteral("The library %1 could not be loaded: %2").arg(path, lib->errorString());
        delete lib;
        return nullptr;
    }
    libraries->insert(path, lib);
    return lib;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The class factory of `classId`, with one reference for the caller.
IOutLineClassFactory *classFactory(const Guid &classId, QString *error)
{
    const QString path = libraryOf(classId, error);
    if (path.isEmpty())
        return nullptr;
    QLibrary *lib = loadedLibrary(path, error);
    if (!lib)
        return nullptr;
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(lib->resolve(kGetClassObjectSymbol));
    if (!getClassObject) {
        setError(error, QStringLiteral("The library %1 is no control library.").arg(path));
        return nullptr;
    }
    void *object = nullptr;
    const HResult hr = getClassObject(&classId, &kClassFactoryId, &object);
    if (failed(hr) || !object) {
        setError(error, QStringLiteral("The library %1 does not serve the class %2 (error 0x%3).")
                            .arg(path, registry::guidText(classId))
                            .arg(quint32(hr), 8, 16, QLatin1Char('0')));
        return nullptr;
    }
    return static_cast<IOutLineClassFactory *>(object);
}

} // namespace

std::optional<Guid> classIdOf(const QString &programId)
{
    const QSettings s(registry::path(), QSettings::IniFormat);
    const QString text = s.value(registry::programIdKey(programId)).toString();
    return Guid::fromString(text.toStdString());
}

QString libraryOf(const Guid &classId, QString *error)
{
    const QSettings s(registry::path(), QSettings::IniFormat);
    const QString path = s.value(registry::classKey(classId, registry::kServerValue)).toString();
    if (path.isEmpty()) {
        setError(error, QStringLiteral("The class %1 is not registered.").arg(registry::guidText(classId)));
        return {};
    }
    // Only a library the registry names, by its full path, and only when it
    // is a regular file.
    const QFileInfo file(path);
    if (!QDir::isAbsolutePath(path) || !file.isFile()) {
        setError(error, QStringLiteral("The registered library %1 does not exist.").arg(path));
        return {};
    }
    return path;
}

QString startupProblem()
{
    const QString programId = QString::fromLatin1(kProgramId);
    QString reason;
    const std::optional<Guid> classId = classIdOf(programId);
    if (!classId) {
        reason = QStringLiteral("%1 is not registered.").arg(programId);
    } else if (IOutLineClassFactory *factory = classFactory(*classId, &reason)) {
        factory->release();
        return {};
    }
    return QStringLiteral("The Outline control (%1) cannot be created, so Cantiva cannot start.\n\n"
                          "%2\n\n"
                          "Register it with:\n  outline-register <program folder>/%3")
        .arg(programId, reason, QString::fromLatin1(kLibraryFileName));
}

bool checkAtStartup(QWidget *parent)
{
    const QString problem = startupProblem();
    if (problem.isEmpty())
        return true;
    QMessageBox::critical(parent, QStringLiteral("Cantiva"), problem);
    return false;
}

} // namespace OutlineHost

// ---- OutlineControl -----------------------------------------------------

class OutlineControl::Sink final : public IOutLineEvents, public IOutLineSite
{
public:
    explicit Sink(OutlineControl *owner) : m_owner(owner) {}
    virtual ~Sink() = default;

    void click() override {}
    void change() override { emit m_owner->change(); }
    void dblClick() override {}
    void keyDown(std::int16_t &, std::int16_t &) override {}
    void keyPress(std::int16_t &) override {}
    void keyUp(std::int16_t &, std::int16_t &) override {}
    void mouseDown(std::int16_t &button, std::int16_t &shift, float &x, float &y) override
    {
        emit m_owner->mouseDown(button, shift, x, y);
    }
    void mouseMove(std::int16_t &, std::int16_t &, float &, float &) override {}
    void mouseUp(std::int16_t &, std::int16_t &, float &, float &) override {}
    void propertyChanged(const QString &name) override { emit m_owner->propertyChanged(name); }
    void controlDestroyed() override { m_owner->detach(); }

private:
    OutlineControl *m_owner;
};

OutlineControl *OutlineControl::create(QWidget *parent, QString *error)
{
    return createByProgramId(QString::fromLatin1(kProgramId), parent, error);
}

OutlineControl *OutlineControl::createByProgramId(const QString &programId, QWidget *parent, QString *error)
{
    const std::optional<Guid> classId = OutlineHost::classIdOf(programId);
    if (!classId) {
        if (error)
            *error = QStringLiteral("%1 is not registered.").arg(programId);
        return nullptr;
    }
    return createByClassId(*classId, parent, error);
}

OutlineControl *OutlineControl::createByClassId(const Guid &classId, QWidget *parent, QString *error)
{
    IOutLineClassFactory *factory = OutlineHost::classFactory(classId, error);
    if (!factory)
        return nullptr;
    void *object = nullptr;
    HResult hr = factory->createInstance(parent, kOutLineObjectId, &object);
    factory->release();
    if (failed(hr) || !object) {
        if (error)
            *error = QStringLiteral("The control could not be created (error 0x%1).").arg(quint32(hr), 8, 16, QLatin1Char('0'));
        return nullptr;
    }
    auto *embedded = static_cast<IOutLineObject *>(object);
    void *iface = nullptr;
    hr = embedded->queryInterface(kOutLineInterfaceId, &iface);
    if (failed(hr) || !iface) {
        delete embedded->widget();
        if (error)
            *error = QStringLiteral("The control has no interface %1.").arg(QString::fromLatin1(kInterfaceName));
        return nullptr;
    }
    return new OutlineControl(embedded, static_cast<IOutLine *>(iface));
}

OutlineControl *OutlineControl::load(const OutlineDesign &design, QWidget *parent, QString *error)
{
    OutlineControl *control = create(parent, error);
    if (!control)
        return nullptr;
    control->widget()->setObjectName(design.name);
    OutlinePropertyBag bag = design.properties;
    const HResult hr = control->readProperties(bag);
    if (failed(hr)) {
        if (error)
            *error = QStringLiteral("The stored properties of %1 could not be read (error 0x%2).")
                         .arg(design.name).arg(quint32(hr), 8, 16, QLatin1Char('0'));
        delete control->widget();
        return nullptr;
    }
    control->setGeometry(design.left, design.top, design.width, design.height);
    control->setVisible(design.visible);
    return control;
}

OutlineControl::OutlineControl(IOutLineObject *object, IOutLine *outLine)
    : QObject(object->widget())
    , m_object(object)
    , m_outLine(outLine)
    , m_widget(object->widget())
    , m_sink(std::make_unique<Sink>(this))
{
    m_object->advise(kOutLineEventsId, m_sink.get());
    m_object->setSite(m_sink.get());
    const QPoint pos = m_widget->pos();
    keepTwips(pos.x() * twipsPerPixelX(), pos.y() * twipsPerPixelY(), 0, 0);
}

OutlineControl::~OutlineControl()
{
    // Deleted on its own while the control lives: stop its events.
    if (m_object) {
        m_object->advise(kOutLineEventsId, nullptr);
        m_object->setSite(nullptr);
    }
}

void OutlineControl::detach()
{
    m_object = nullptr;
    m_outLine = nullptr;
}

HResult OutlineControl::initProperties()
{
    return m_object ? m_object->initProperties() : kFail;
}

HResult OutlineControl::readProperties(OutlinePropertyBag &bag)
{
    return m_object ? m_object->readProperties(&bag) : kFail;
}

HResult OutlineControl::writeProperties(OutlinePropertyBag &bag)
{
    return m_object ? m_object->writeProperties(&bag) : kFail;
}

double OutlineControl::twipsPerPixelX() const
{
    const int dpi = m_widget ? m_widget->logicalDpiX() : 0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double OutlineControl::twipsPerPixelY() const
{
    const int dpi = m_widget ? m_widget->logicalDpiY() : 0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double OutlineControl::width() const
{
    float w = 0, h = 0;
    if (m_object)
        m_object->getExtent(&w, &h);
    return w;
}

double OutlineControl::height() const
{
    float w = 0, h = 0;
    if (m_object)
        m_object->getExtent(&w, &h);
    return h;
}

void OutlineControl::applyGeometry()
{
    if (m_object)
        m_widget->move(int(std::lround(leftTwips() / twipsPerPixelX())), int(std::lround(topTwips() / twipsPerPixelY())));
}

void OutlineControl::setWidth(double twips)
{
    resize(twips, height());
}

void OutlineControl::setHeight(double twips)
{
    resize(width(), twips);
}

void OutlineControl::resize(double width, double height)
{
    if (m_object)
        m_object->setExtent(float(width), float(height));
}

void OutlineControl::setGeometry(double left, double top, double width, double height)
{
    move(left, top);
    resize(width, height);
}

bool OutlineControl::isVisible() const
{
    return m_object && !m_widget->isHidden();
}

QRegion OutlineControl::textArea() const
{
    if (!m_object)
        return QRegion();
    void *iface = nullptr;
    if (failed(m_object->queryInterface(outline::kOutLineTextAreaId, &iface)) || !iface)
        return QRegion(m_widget->rect());
    QRegion area;
    if (failed(static_cast<outline::IOutLineTextArea *>(iface)->getTextArea(&area)))
        return QRegion(m_widget->rect());
    return area;
}

void OutlineControl::setVisible(bool visible)
{
    if (m_object)
        m_widget->setVisible(visible);
}

// ---- The control's own properties --------------------------------------

QString OutlineControl::caption() const
{
    QString v;
    if (outLine())
        m_outLine->getCaption(&v);
    return v;
}

HResult OutlineControl::setCaption(const QString &text)
{
    return outLine() ? m_outLine->setCaption(text) : kFail;
}

OleColor OutlineControl::foreColor() const
{
    OleColor v = 0;
    if (outLine())
        m_outLine->getForeColor(&v);
    return v;
}

HResult OutlineControl::setForeColor(OleColor colour)
{
    return outLine() ? m_outLine->setForeColor(colour) : kFail;
}

OleColor OutlineControl::backColor() const
{
    OleColor v = 0;
    if (outLine())
        m_outLine->getBackColor(&v);
    return v;
}

HResult OutlineControl::setBackColor(OleColor colour)
{
    return outLine() ? m_outLine->setBackColor(colour) : kFail;
}

std::int16_t OutlineControl::alignment() const
{
    std::int16_t v = 0;
    if (outLine())
        m_outLine->getAlignment(&v);
    return v;
}

HResult OutlineControl::setAlignment(std::int16_t alignment)
{
    return outLine() ? m_outLine->setAlignment(alignment) : kFail;
}

bool OutlineControl::outLineShown() const
{
    bool v = false;
    if (outLine())
        m_outLine->getOutLine(&v);
    return v;
}

HResult OutlineControl::setOutLineShown(bool shown)
{
    return outLine() ? m_outLine->setOutLine(shown) : kFail;
}

bool OutlineControl::shadow() const
{
    bool v = false;
    if (outLine())
        m_outLine->getShadow(&v);
    return v;
}

HResult OutlineControl::setShadow(bool shown)
{
    return outLine() ? m_outLine->setShadow(shown) : kFail;
}

bool OutlineControl::autoSize() const
{
    bool v = false;
    if (outLine())
        m_outLine->getAutoSize(&v);
    return v;
}

HResult OutlineControl::setAutoSize(bool on)
{
    return outLine() ? m_outLine->setAutoSize(on) : kFail;
}

Variant OutlineControl::offset() const
{
    Variant v;
    if (outLine())
        m_outLine->getOffset(&v);
    return v;
}

HResult OutlineControl::setOffset(const Variant &offset)
{
    return outLine() ? m_outLine->setOffset(offset) : kFail;
}

std::int32_t OutlineControl::controlWidth() const
{
    std::int32_t v = 0;
    if (outLine())
        m_outLine->getWidth(&v);
    return v;
}

HResult OutlineControl::setControlWidth(std::int32_t twips)
{
    return outLine() ? m_outLine->setWidth(twips) : kFail;
}

std::int32_t OutlineControl::controlHeight() const
{
    std::int32_t v = 0;
    if (outLine())
        m_outLine->getHeight(&v);
    return v;
}

HResult OutlineControl::setControlHeight(std::int32_t twips)
{
    return outLine() ? m_outLine->setHeight(twips) : kFail;
}

FontRef OutlineControl::font()
{
    IOutLineFont *f = nullptr;
    if (!outLine() || failed(m_outLine->getFont(&f)))
        return {};
    return FontRef::adopt(f);
}

HResult OutlineControl::setFont(IOutLineFont *font)
{
    return outLine() ? m_outLine->setFont(font) : kFail;
}
