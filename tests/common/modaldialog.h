#pragma once
// A modal dialog opened by the main window's own command, with a test's
// action run on it while it is shown: the dialog's modal loop (its
// showModal) is handed a function that shows the dialog and runs the
// action, and is put back afterwards.
#include "common/mainwindow.h"
#include "platform/forminstance.h"

#include <QTest>

#include <functional>

namespace modaldialog {

// Runs `open` (a command of the main window `w` that opens D modally) and
// `act` on the dialog while it is shown. Fails the running test where the
// dialog was never shown, is still loaded after it closed, or the main
// window did not become active again.
template <class D>
void run(FrmChorus *w, const std::function<void()> &open, const std::function<void(D &)> &act)
{
    bool ran = false;
    const auto modalLoop = D::showModal;
    D::showModal = [&](D &d) {
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        act(d);
        ran = true;
    };
    open();
    D::showModal = modalLoop;
    QVERIFY(ran);
    QVERIFY(!FormInstance<D>::loaded());
    QVERIFY(mainwindow::activate(w));
}

} // namespace modaldialog
