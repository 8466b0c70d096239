#pragma once
// Counts what the library has handed out (controls, font objects, class
// factory references) and the hosts' locks, so it can tell whether it may be
// unloaded.
namespace outline::lib {

void objectCreated();
void objectDestroyed();
void addLock();
void removeLock();
bool canUnload();

} // namespace outline::lib
