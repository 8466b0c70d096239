#pragma once
// Runs a projection benchmark once per projector size. Each size runs in
// a child process of the same executable whose offscreen projector screen
// has that size (the screen layout is fixed when the application starts).
//
//   int main(int argc, char *argv[])
//   {
//       return runPerProjectorSize(argc, argv, CANTIVA_CLASS_REGISTRY_FILE,
//                                  [](int w, int h) { return runSize(w, h); });
//   }
//
// In the child, `setUp` runs after the QApplication exists, then `run`.
#include <QApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <utility>

inline int runPerProjectorSize(int argc, char *argv[], const char *classRegistry,
                               const std::function<void()> &setUp,
                               const std::function<int(int width, int height)> &run,
                               const QList<std::pair<int, int>> &sizes = {{800, 600}, {1920, 1080}})
{
    if (argc > 2 && qstrcmp(argv[1], "--size") == 0) {
        const QByteArray size(argv[2]);
        const int width = size.split('x').value(0).toInt();
        const int height = size.split('x').value(1).toInt();
        QApplication app(argc, argv);
        setUp();
        return run(width, height);
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    int rc = 0;
    for (const auto &[w, h] : sizes) {
        const QString screens = dir.filePath(QStringLiteral("screens-%1.json").arg(w));
        QFile f(screens);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QStringLiteral("{\"screens\":[{\"name\":\"Operator\",\"x\":0,\"y\":0,\"width\":1024,\"height\":768,"
                               "\"logicalDpi\":96},{\"name\":\"Projector\",\"x\":1024,\"y\":0,\"width\":%1,"
                               "\"height\":%2,\"logicalDpi\":96}]}")
                    .arg(w)
                    .arg(h)
                    .toUtf8());
        f.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        if (!env.contains(QStringLiteral("CANTIVA_CLASS_REGISTRY")))
            env.insert(QStringLiteral("CANTIVA_CLASS_REGISTRY"), QString::fromLocal8Bit(classRegistry));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(w).arg(h)});
        child.waitForFinished(-1);
        rc |= child.exitCode();
    }
    return rc;
}
