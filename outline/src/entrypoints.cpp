// The library's four exported entry points: register and unregister it in
// the per-user class registry, hand out its class factory, and tell whether
// it may be unloaded.
#include "objectcount.h"
#include "outlinecontrol.h"
#include "outline/classregistry.h"
#include "outline/outlineinterfaces.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <atomic>

#include <dlfcn.h>

#define OUTLINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace outline::lib {

static std::atomic<int> g_objects{0};
static std::atomic<int> g_locks{0};

void objectCreated() { ++g_objects; }
void objectDestroyed() { --g_objects; }
void addLock() { ++g_locks; }
void removeLock() { --g_locks; }
bool canUnload() { return g_objects.load() == 0 && g_locks.load() == 0; }

namespace {

class ClassFactory final : public IOutLineClassFactory
{
public:
    ClassFactory() { objectCreated(); }

    HResult queryInterface(const Guid &iid, void **object) override
    {
        if (!object)
            return kPointer;
        if (!(iid == kClassFactoryId)) {
            *object = nullptr;
            return kNoInterface;
        }
        addRef();
        *object = static_cast<IOutLineClassFactory *>(this);
        return kOk;
    }

    void addRef() override { ++m_refs; }
    void release() override
    {
        if (--m_refs == 0)
            delete this;
    }

    HResult createInstance(QWidget *parent, const Guid &iid, void **object) override
    {
        if (!object)
            return kPointer;
        *object = nullptr;
        if (!(iid == kOutLineInterfaceId) && !(iid == kOutLineObjectId))
            return kNoInterface;
        auto *control = new OutLineControl(parent);
        return control->queryInterface(iid, object);
    }

    HResult lockServer(bool lock) override
    {
        if (lock)
            addLock();
        else
            removeLock();
        return kOk;
    }

private:
    ~ClassFactory() { objectDestroyed(); }
    int m_refs = 1;
};

// The path this library was loaded from.
QString ownPath()
{
    static const int anchor = 0;
    Dl_info info{};
    if (!dladdr(&anchor, &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

QSettings::Status finish(QSettings &settings)
{
    settings.sync();
    return settings.status();
}

} // namespace
} // namespace outline::lib

using namespace outline;
using namespace outline::lib;

// Records the type library, the class with its program identifier and this
// library's path, and the two interfaces.
OUTLINE_EXPORT HResult DllRegisterServer()
{
    const QString library = ownPath();
    if (library.isEmpty())
        return kRegistrationFailed;
    const QString file = registry::path();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return kRegistrationFailed;

    QSettings s(file, QSettings::IniFormat);
    const QString libraryId = registry::guidText(kTypeLibraryId);
    const QString programId = QString::fromLatin1(kProgramId);

    s.setValue(registry::typeLibraryKey(kTypeLibraryId, registry::kNameValue), QString::fromLatin1(kTypeLibraryName));
    s.setValue(registry::typeLibraryKey(kTypeLibraryId, "Description"), QString::fromLatin1(kTypeLibraryDescription));
    s.setValue(registry::typeLibraryKey(kTypeLibraryId, "Version"), QString::fromLatin1(kTypeLibraryVersion));
    s.setValue(registry::typeLibraryKey(kTypeLibraryId, "Path"), library);
    s.setValue(registry::typeLibraryKey(kTypeLibraryId, registry::kControlValue), true);

    s.setValue(registry::classKey(kOutLineClassId, registry::kNameValue), QString::fromLatin1(kClassName));
    s.setValue(registry::classKey(kOutLineClassId, registry::kServerValue), library);
    s.setValue(registry::classKey(kOutLineClassId, registry::kProgramIdValue), programId);
    s.setValue(registry::classKey(kOutLineClassId, registry::kTypeLibraryValue), libraryId);
    s.setValue(registry::classKey(kOutLineClassId, registry::kControlValue), true);

    s.setValue(registry::programIdKey(programId), registry::guidText(kOutLineClassId));

    s.setValue(registry::interfaceKey(kOutLineInterfaceId, registry::kNameValue), QString::fromLatin1(kInterfaceName));
    s.setValue(registry::interfaceKey(kOutLineInterfaceId, registry::kTypeLibraryValue), libraryId);
    s.setValue(registry::interfaceKey(kOutLineEventsId, registry::kNameValue), QString::fromLatin1(kEventsName));
    s.setValue(registry::interfaceKey(kOutLineEventsId, registry::kTypeLibraryValue), libraryId);

    return finish(s) == QSettings::NoError ? kOk : kRegistrationFailed;
}

// Removes what DllRegisterServer recorded.
OUTLINE_EXPORT HResult DllUnregisterServer()
{
    const QString file = registry::path();
    if (!QFileInfo::exists(file))
        return kOk;
    QSettings s(file, QSettings::IniFormat);
    s.remove(registry::classGroup(kOutLineClassId));
    s.remove(registry::programIdGroup(QString::fromLatin1(kProgramId)));
    s.remove(registry::typeLibraryGroup(kTypeLibraryId));
    s.remove(registry::interfaceGroup(kOutLineInterfaceId));
    s.remove(registry::interfaceGroup(kOutLineEventsId));
    return finish(s) == QSettings::NoError ? kOk : kRegistrationFailed;
}

// The class factory of OutLine, with one reference for the caller.
OUTLINE_EXPORT HResult DllGetClassObject(const Guid *classId, const Guid *iid, void **object)
{
    if (!object)
        return kPointer;
    *object = nullptr;
    if (!classId || !(*classId == kOutLineClassId))
        return kClassNotAvailable;
    if (!iid || !(*iid == kClassFactoryId))
        return kNoInterface;
    *object = static_cast<IOutLineClassFactory *>(new ClassFactory);
    return kOk;
}

// kOk when no control, font object or factory is alive and no lock is held.
OUTLINE_EXPORT HResult DllCanUnloadNow()
{
    return canUnload() ? kOk : kFalse;
}
