// Registering libOutline.so, creating controls through the class registry,
// the library's entry points and the start-up check.
#include "outlinetest.h"
#include "outline/classregistry.h"
#include "platform/outlinehost.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace outline;

class TstOutlineRegistry : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_registry;

    int runTool(const QStringList &args, QString *output = nullptr)
    {
        QProcess p;
        p.start(QString::fromLocal8Bit(qgetenv("CANTIVA_OUTLINE_REGISTER")), args);
        if (!p.waitForFinished(60000))
            return -1;
        if (output)
            *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QVariant registryValue(const QString &key)
    {
        return QSettings(m_registry, QSettings::IniFormat).value(key);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_registry = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(m_registry);
        outlinetest::useRegistry(m_registry);
    }

    void registerToolRecordsAndRemoves()
    {
        QString out;
        QCOMPARE(runTool({outlinetest::libraryPath()}, &out), 0);
        const QString canonical = QFileInfo(outlinetest::libraryPath()).canonicalFilePath();
        QCOMPARE(registryValue(registry::classKey(kOutLineClassId, registry::kServerValue)).toString(), canonical);
        QCOMPARE(registryValue(registry::classKey(kOutLineClassId, registry::kProgramIdValue)).toString(),
                 QStringLiteral("Halotext.OutLine"));
        QCOMPARE(registryValue(registry::classKey(kOutLineClassId, registry::kTypeLibraryValue)).toString(),
                 registry::guidText(kTypeLibraryId));
        QCOMPARE(registryValue(registry::programIdKey(QStringLiteral("Halotext.OutLine"))).toString(),
                 registry::guidText(kOutLineClassId));
        QCOMPARE(registryValue(registry::typeLibraryKey(kTypeLibraryId, registry::kNameValue)).toString(),
                 QStringLiteral("Halotext"));
        QCOMPARE(registryValue(registry::typeLibraryKey(kTypeLibraryId, "Description")).toString(),
                 QStringLiteral("Label outline control"));
        QCOMPARE(registryValue(registry::typeLibraryKey(kTypeLibraryId, registry::kControlValue)).toBool(), true);
        QCOMPARE(registryValue(registry::interfaceKey(kOutLineInterfaceId, registry::kNameValue)).toString(),
                 QStringLiteral("IOutLine"));
        QCOMPARE(registryValue(registry::interfaceKey(kOutLineEventsId, registry::kNameValue)).toString(),
                 QStringLiteral("IOutLineEvents"));
        QCOMPARE(OutlineHost::libraryOf(kOutLineClassId), canonical);

        QCOMPARE(runTool({QStringLiteral("-u"), outlinetest::libraryPath()}, &out), 0);
        const QSettings after(m_registry, QSettings::IniFormat);
        QVERIFY2(after.allKeys().isEmpty(), qPrintable(after.allKeys().join(QLatin1Char(' '))));
    }

    // Setting up one program folder leaves the registration of another
    // program folder's library alone while that library exists.
    void registerToolKeepsAnotherFoldersLibrary()
    {
        const QString ours = QFileInfo(outlinetest::libraryPath()).canonicalFilePath();
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("other")));
        const QString other = m_dir.filePath(QStringLiteral("other/libOutline.so"));
        QFile::remove(other);
        QVERIFY(QFile::copy(ours, other));
        const QString server = registry::classKey(kOutLineClassId, registry::kServerValue);

        QCOMPARE(runTool({other}), 0);
        QCOMPARE(registryValue(server).toString(), QFileInfo(other).canonicalFilePath());
        const QByteArray before = [&] {
            QFile f(m_registry);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QString out;
        QCOMPARE(runTool({QStringLiteral("--keep-other"), ours}, &out), 0);
        QVERIFY2(out.contains(QFileInfo(other).canonicalFilePath()), qPrintable(out));
        QFile f(m_registry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        // Once that library is gone, the registration is taken over.
        QVERIFY(QFile::remove(other));
        QCOMPARE(runTool({QStringLiteral("--keep-other"), ours}), 0);
        QCOMPARE(registryValue(server).toString(), ours);
        // Registering the same library again is harmless.
        QCOMPARE(runTool({QStringLiteral("--keep-other"), ours}), 0);
        QCOMPARE(registryValue(server).toString(), ours);
    }

    void registerToolRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no library") << QStringList();
        QTest::newRow("missing file") << QStringList{m_dir.filePath(QStringLiteral("nothing.so"))};
        QTest::newRow("not a library") << QStringList{m_dir.path()};
        QTest::newRow("keep and unregister") << QStringList{"-u", "--keep-other", outlinetest::libraryPath()};
    }

    void registerToolRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        QVERIFY(runTool(args) != 0);
        QVERIFY(!QFile::exists(m_registry));
    }

    void createByIdentity_data()
    {
        QTest::addColumn<bool>("byProgramId");
        QTest::newRow("program identifier") << true;
        QTest::newRow("class identifier") << false;
    }

    void createByIdentity()
    {
        QFETCH(bool, byProgramId);
        QVERIFY(outlinetest::registerLibrary());
        QWidget window;
        QString error;
        OutlineControl *c = byProgramId
            ? OutlineControl::createByProgramId(QStringLiteral("Halotext.OutLine"), &window, &error)
            : OutlineControl::createByClassId(kOutLineClassId, &window, &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->widget()->parentWidget(), &window);
        QVERIFY(c->outLine());
        QCOMPARE(c->caption(), QStringLiteral("outLine"));

        // The embedding object answers for both interfaces of the control.
        void *iface = nullptr;
        QCOMPARE(c->object()->queryInterface(kOutLineInterfaceId, &iface), kOk);
        QCOMPARE(iface, static_cast<void *>(c->outLine()));
        QCOMPARE(c->object()->queryInterface(kClassFactoryId, &iface), kNoInterface);
        QCOMPARE(c->object()->advise(kOutLineInterfaceId, nullptr), kNoInterface);
    }

    void unknownIdentitiesAreRefused()
    {
        QVERIFY(outlinetest::registerLibrary());
        QString error;
        QVERIFY(!OutlineControl::createByProgramId(QStringLiteral("Halotext.Other"), nullptr, &error));
        QVERIFY(error.contains(QStringLiteral("Halotext.Other")));
        QVERIFY(!OutlineControl::createByClassId(kTypeLibraryId, nullptr, &error));
        QVERIFY(error.contains(QStringLiteral("not registered")));

        auto getClassObject = outlinetest::entryPoint<GetClassObjectFn>(kGetClassObjectSymbol);
        QVERIFY(getClassObject);
        void *object = reinterpret_cast<void *>(1);
        QCOMPARE(getClassObject(&kTypeLibraryId, &kClassFactoryId, &object), kClassNotAvailable);
        QCOMPARE(object, nullptr);
        QCOMPARE(getClassObject(&kOutLineClassId, &kOutLineInterfaceId, &object), kNoInterface);
        QCOMPARE(getClassObject(&kOutLineClassId, &kClassFactoryId, nullptr), kPointer);
    }

    void eventsReachTheHost()
    {
        QVERIFY(outlinetest::registerLibrary());
        QWidget window;
        window.resize(400, 200);
        OutlineControl *c = OutlineControl::create(&window);
        QVERIFY(c);
        c->initProperties();
        c->setGeometry(0, 0, 3000, 1185);
        window.show();

        QSignalSpy change(c, &OutlineControl::change);
        QSignalSpy notified(c, &OutlineControl::propertyChanged);
        QSignalSpy mouse(c, &OutlineControl::mouseDown);
        QCOMPARE(c->setCaption(QStringLiteral("Holy, holy, holy")), kOk);
        QCOMPARE(change.count(), 5);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(notified.at(0).at(0).toString(), QStringLiteral("Caption"));

        QTest::mouseClick(c->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QCOMPARE(mouse.count(), 1);
        QCOMPARE(mouse.at(0).at(0).toInt(), 1);
        QCOMPARE(mouse.at(0).at(2).toFloat(), 285.f); // 300 twips, less the text label's 15
        QCOMPARE(mouse.at(0).at(3).toFloat(), 135.f);
    }

    void hostPlacementInTwips()
    {
        QVERIFY(outlinetest::registerLibrary());
        QWidget window;
        OutlineControl *c = OutlineControl::create(&window);
        QVERIFY(c);
        c->initProperties();
        c->setGeometry(900, 435, 3000, 1185);
        QCOMPARE(c->widget()->pos(), QPoint(60, 29));
        QCOMPARE(c->width(), 3000.0);
        QCOMPARE(c->height(), c->controlHeight() + 60.0); // the layout's height rule
        c->setWidth(6000);
        QCOMPARE(c->widget()->width(), 400);
        QCOMPARE(c->controlWidth(), 6000);
        c->setVisible(false);
        QVERIFY(!c->isVisible());
        QVERIFY(c->widget()->isHidden());

        // The wrapper goes with the control.
        QPointer<OutlineControl> guard(c);
        delete c->widget();
        QVERIFY(guard.isNull());
    }

    void canUnloadOnlyWhenNothingLives()
    {
        QVERIFY(outlinetest::registerLibrary());
        auto canUnload = outlinetest::entryPoint<CanUnloadNowFn>(kCanUnloadNowSymbol);
        QVERIFY(canUnload);
        QCOMPARE(canUnload(), kOk);

        auto *window = new QWidget;
        OutlineControl *c = OutlineControl::create(window);
        QVERIFY(c);
        QCOMPARE(canUnload(), kFalse);
        FontRef font = c->font();
        QVERIFY(font);
        delete window; // the control goes with its window
        QCOMPARE(canUnload(), kFalse); // its font object is still held
        font = FontRef();
        QCOMPARE(canUnload(), kOk);

        // A factory or a lock also keeps the library.
        auto getClassObject = outlinetest::entryPoint<GetClassObjectFn>(kGetClassObjectSymbol);
        void *object = nullptr;
        QCOMPARE(getClassObject(&kOutLineClassId, &kClassFactoryId, &object), kOk);
        auto *factory = static_cast<IOutLineClassFactory *>(object);
        QCOMPARE(canUnload(), kFalse);
        factory->lockServer(true);
        factory->release();
        QCOMPARE(canUnload(), kFalse);
        // (the lock is released through a new factory)
        QCOMPARE(getClassObject(&kOutLineClassId, &kClassFactoryId, &object), kOk);
        factory = static_cast<IOutLineClassFactory *>(object);
        factory->lockServer(false);
        factory->release();
        QCOMPARE(canUnload(), kOk);
    }

    void creationFailsAfterUnregister()
    {
        QVERIFY(outlinetest::registerLibrary());
        QWidget window;
        QVERIFY(OutlineControl::create(&window));
        QVERIFY(OutlineHost::startupProblem().isEmpty());

        auto unregister = outlinetest::entryPoint<UnregisterServerFn>(kUnregisterServerSymbol);
        QCOMPARE(unregister(), kOk);
        QString error;
        QVERIFY(!OutlineControl::create(&window, &error));
        QVERIFY(error.contains(QStringLiteral("Halotext.OutLine")));
        QVERIFY(!OutlineControl::createByClassId(kOutLineClassId, &window, &error));
        QVERIFY(error.contains(QStringLiteral("not registered")));

        const QString problem = OutlineHost::startupProblem();
        QVERIFY(problem.contains(QStringLiteral("Halotext.OutLine")));
        QVERIFY(problem.contains(QStringLiteral("cannot start")));
        QVERIFY(problem.contains(QStringLiteral("outline-register")));
    }

    // Only a library the registry names by full path, as a regular file, is
    // loaded.
    void onlyRegisteredFilesAreLoaded_data()
    {
        QTest::addColumn<QString>("server");
        // (an existing file, named relative to the working folder)
        QTest::newRow("relative path") << QDir::current().relativeFilePath(outlinetest::libraryPath());
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/libOutline.so");
        QTest::newRow("folder") << QStringLiteral("/tmp");
        QTest::newRow("empty") << QString();
    }

    void onlyRegisteredFilesAreLoaded()
    {
        QFETCH(QString, server);
        QVERIFY(outlinetest::registerLibrary());
        {
            QSettings s(m_registry, QSettings::IniFormat);
            s.setValue(registry::classKey(kOutLineClassId, registry::kServerValue), server);
        }
        QString error;
        QVERIFY(!OutlineControl::create(nullptr, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!OutlineHost::startupProblem().isEmpty());
    }
};

QTEST_MAIN(TstOutlineRegistry)
#include "tst_outlineregistry.moc"
