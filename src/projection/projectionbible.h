#pragma once
// What the projection's keys ask of the Bible reference typed on the
// projection: the Bible code plugs its functions in here. Until then the
// typed reference takes no key, and a tree node click only makes the node
// the verse shown (the main window's lPos).
#include <functional>

class Screen2;

namespace ProjectionBible {

struct Hooks {
    // On the Bible tab with a Bible loaded, before anything else of a key
    // but Esc: "F" starts a typed reference, a letter while the book timer
    // runs goes to the book name. True when the key was taken; the key
    // handler then returns at once.
    std::function<bool(Screen2 &, int keyCode)> typedReference;
    // While the passage is the current entry and the home page is not
    // shown: chapter and verse digits and the full stop. True when taken.
    std::function<bool(Screen2 &, int keyCode)> chapterAndVerse;
    // The main window's tree node click (TreeView1_NodeClick) for the node
    // with index `index`.
    std::function<void(int index)> nodeClick;
};

Hooks &hooks();

bool typedReference(Screen2 &w, int keyCode);
bool chapterAndVerse(Screen2 &w, int keyCode);
void nodeClick(int index);

} // namespace ProjectionBible
