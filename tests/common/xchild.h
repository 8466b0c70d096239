#pragma once
// The main() of a test program that runs its X cases in child processes
// of itself (PrivateXServer::runChild): started with the name of one of
// its children as the first argument, it runs that child under a
// QApplication of its own and exits with the child's code; else it runs
// the test object.
//
//   int main(int argc, char *argv[])
//   {
//       return xtest::testMain<TstX>(argc, argv, {{QStringLiteral("--child"), runChild}});
//   }
#include <QApplication>
#include <QMap>
#include <QStringList>
#include <QTest>

#include <functional>

namespace xtest {

// One child: the arguments after its name; its exit code (0 when all
// its checks held).
using Child = std::function<int(const QStringList &args)>;

template<class Test>
int testMain(int argc, char *argv[], const QMap<QString, Child> &children)
{
    if (argc > 1) {
        const auto child = children.constFind(QString::fromLocal8Bit(argv[1]));
        if (child != children.cend()) {
            QStringList args;
            for (int i = 2; i < argc; ++i)
                args << QString::fromLocal8Bit(argv[i]);
            // The child's own arguments are no options of Qt's.
            int appArgc = 1;
            QApplication app(appArgc, argv);
            return (*child)(args);
        }
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace xtest
