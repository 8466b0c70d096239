#include "core/startup.h"
#include "platform/keystatetracker.h"
#include "platform/singleinstance.h"
#include "platform/timingprobe.h"

#include <QApplication>

#include <malloc.h>

namespace {

// How the C library's allocator holds memory for this process, set before
// any thread starts. By default every thread that allocates gets an arena
// of its own (up to eight a core), and each keeps what its thread freed
// (the window system's reader, the pool threads that read pictures and
// give pages, a search's helpers, ...): about half a megabyte to a
// megabyte apiece for the rest of the service. Two arenas, shared by all
// threads: the first other thread that allocates makes the second, and
// each thread after it is given the two in turn (the first of them not
// locked at that moment), so the interface's thread shares its arena
// with about half of the others; the C library has no way to keep an
// arena to one thread. And a fixed size from which a block is mapped
// apart and given back whole when freed: by default that size grows to
// the largest block freed so far (up to 32 MB, a picture's pixels), and
// with it how much free memory the heap's top keeps before it is
// trimmed, twice that, so that after a picture was let go megabytes freed
// by later work stayed with the process.
void setAllocatorPolicy()
{
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

} // namespace

int main(int argc, char *argv[])
{
    setAllocatorPolicy();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cantiva"));
    QApplication::setQuitOnLastWindowClosed(true);
    KeyStateTracker::instance();
    TimingProbe::enabled();

    SingleInstance instance;
    const int code = Main(instance);
    if (code >= 0)
        return code;
    return app.exec();
}
