// A library loaded at run time that keeps a block of memory in thread-local
// variables of its own: the dynamic linker gives each thread that uses them
// a block of 48 bytes when it first does. The variables are the library's
// exported symbols, so that the compiler keeps them and what they hold.
#include <cstdlib>

extern "C" {

thread_local void *heldByThreadLocal = nullptr;
thread_local char moreThreadLocal[40];

void holdThreadLocal()
{
    heldByThreadLocal = std::malloc(123);
    moreThreadLocal[0] = 1;
}

} // extern "C"
