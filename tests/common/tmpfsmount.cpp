#include "common/tmpfsmount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Runs a system command; its error output when it failed, else empty.
QString run(const QString &program, const QStringList &args)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return program + QStringLiteral(" is not installed");
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(30000))
        return program + QStringLiteral(" did not end");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return err.isEmpty() ? program + QStringLiteral(" failed") : err;
    }
    return {};
}

} // namespace

TmpfsMount::TmpfsMount(const QString &folder, qint64 bytes) : m_folder(folder)
{
    m_why = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), folder});
    m_mounted = m_why.isEmpty();
    if (!m_mounted)
        m_why = QStringLiteral("cannot mount a tmpfs here (") + m_why + QLatin1Char(')');
}

TmpfsMount::~TmpfsMount()
{
    unmount();
}

bool TmpfsMount::remountReadOnly()
{
    return m_mounted && run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder}).isEmpty();
}

bool TmpfsMount::fill()
{
    if (!m_mounted)
        return false;
    // Whole blocks first, then single bytes for what a block left over.
    int files = 0;
    for (const qint64 chunk : {qint64(65536), qint64(1)}) {
        QFile f(m_folder + QStringLiteral("/filler") + QString::number(++files));
        if (!f.open(QIODevice::WriteOnly))
            return files > 1;
        const QByteArray block(chunk, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }
    return true;
}

void TmpfsMount::freeSpace()
{
    for (int i = 1; i <= 2; ++i)
        QFile::remove(m_folder + QStringLiteral("/filler") + QString::number(i));
}

bool TmpfsMount::unmount()
{
    if (!m_mounted)
        return true;
    m_mounted = !run(QStringLiteral("umount"), {m_folder}).isEmpty();
    return !m_mounted;
}
