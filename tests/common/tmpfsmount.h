#pragma once
// A small tmpfs mounted on an empty folder for the life of the object, to
// give a test a disk that fills up or a medium that cannot be written.
// Mounting needs root and a system that allows it: mounted() says whether
// it worked, and why() why not, for the test's QSKIP.
#include <QString>

class TmpfsMount
{
public:
    TmpfsMount(const QString &folder, qint64 bytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }

    // Makes the mount read-only; false when that failed.
    bool remountReadOnly();
    // Fills the disk with files of its own in the folder; false when the
    // disk could not be filled.
    bool fill();
    // Removes what fill() wrote.
    void freeSpace();
    // Unmounts; nothing when not mounted. False when it failed.
    bool unmount();

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};
