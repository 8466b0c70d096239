#pragma once
// One global instance per window class, as the program's windows expect:
// the first reference creates (loads) the window, unloading destroys it,
// and the next reference creates a fresh one.
//
//   FormInstance<FrmSplash>::get()      loads when needed, returns the window
//   FormInstance<FrmSplash>::loaded()   whether an instance exists now
//   FormInstance<FrmSplash>::unload()   closes and destroys the instance
//   FormInstance<FrmFilter>::showFresh(show)  a new instance for one opening
//
// A window class used this way provides a default constructor and a
// public `formLoad()` (its load handler), run once right after creation,
// and may provide `formUnload()`, run when the window is unloaded.
//
// A large window that is loaded and unloaded often (the projection) may
// keep its native window and drawing surface instead: with a public
// `formReload()`, which puts the instance back as a new one is, unloading
// hides the instance and sets it aside (it counts as unloaded: loaded()
// is false and peek() null), and the next get() reloads it rather than
// creating another.
#include <QPointer>
#include <QWidget>

template <class T>
class FormInstance
{
public:
    static T *get()
    {
        if (!s_instance) {
            T *w = s_aside.data();
            s_aside.clear();
            if (w) {
                s_instance = w;
                if constexpr (requires(T *t) { t->formReload(); })
                    w->formReload();
            } else {
                w = new T();
                s_instance = w;
            }
            w->formLoad();
        }
        return s_instance.data();
    }

    static bool loaded() { return !s_instance.isNull(); }

    // A window that keeps its native window (formReload) made before its
    // first load and set aside as an unload leaves it, so that the first
    // load costs what any later one does. The window set aside (made now
    // or earlier); null while an instance is loaded.
    static T *makeAside()
        requires requires(T *t) { t->formReload(); }
    {
        if (s_instance)
            return nullptr;
        if (!s_aside)
            s_aside = new T();
        return s_aside.data();
    }

    static T *peek() { return s_instance.data(); }

    // A dialog that each opening makes anew: a fresh instance, loaded and
    // handed to `show` (which waits until it has closed), then released
    // unless it released itself.
    template <class Show>
    static void showFresh(Show &&show)
    {
        unload();
        T *w = get();
        show(*w);
        if (s_instance.data() == w)
            unload();
    }

    static void unload()
    {
        if (!s_instance)
            return;
        T *w = s_instance.data();
        s_instance.clear();
        if constexpr (requires(T *t) { t->formUnload(); })
            w->formUnload();
        w->hide();
        if constexpr (requires(T *t) { t->formReload(); }) {
            s_aside = w;
            return;
        }
        w->deleteLater();
    }

private:
    static inline QPointer<T> s_instance;
    static inline QPointer<T> s_aside; // unloaded, kept for the next load
};
