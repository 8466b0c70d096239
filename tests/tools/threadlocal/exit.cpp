// Loads the library named by its first argument, has it keep memory in its
// thread-local variables and ends. With "drop" as the second argument it
// also drops the only pointer to a block of 77 bytes of its own before it
// ends: a leak.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The leak, in a frame of its own that a later call overwrites.
[[gnu::noinline]] void drop()
{
    [[maybe_unused]] void *volatile block = std::malloc(77);
    block = nullptr;
}

[[gnu::noinline]] void overwriteStack()
{
    [[maybe_unused]] volatile char bytes[8192];
    for (int i = 0; i < 8192; ++i)
        bytes[i] = 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    void *library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto hold = reinterpret_cast<void (*)()>(dlsym(library, "holdThreadLocal"));
    if (!hold)
        return 2;
    hold();
    if (argc > 2 && std::strcmp(argv[2], "drop") == 0)
        drop();
    overwriteStack();
    return 0;
}
