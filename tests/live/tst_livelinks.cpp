// The links the projection, the notice window and a slide show press on the
// main window's live panels: they reach the panels while the window is
// loaded, and do nothing once it has gone.
#include "common/mainwindowfixture.h"
#include "live/livelinks.h"
#include "live/noticepanel.h"
#include "projection/frmmessage.h"

class TstLiveLinks : public QObject
{
    Q_OBJECT

private slots:
    void linksDoNothingOnceTheWindowHasGone()
    {
        MainWindowFixture f;
        QVERIFY(f.bringUp());
        f.beginTest();
        // The notice's timer presses the window's Remove through its link.
        f.m->noticePanel()->cmdNotify_Click();
        QVERIFY(frmMessageLoaded());
        LiveLinks::pressRemove();
        QVERIFY(!frmMessageLoaded());

        // The links as the window wired them, kept past its unload.
        const LiveLinks::Hooks wired = LiveLinks::hooks();
        QVERIFY(wired.pressRemove && wired.forceF2On && wired.setEscHotKey && wired.setNextPrevHotKeys);
        f.tearDown();
        QVERIFY(!frmChorusLoaded());
        LiveLinks::Hooks &links = LiveLinks::hooks();
        links.pressRemove = wired.pressRemove;
        links.forceF2On = wired.forceF2On;
        links.setEscHotKey = wired.setEscHotKey;
        links.setNextPrevHotKeys = wired.setNextPrevHotKeys;
        LiveLinks::setNextPrevHotKeys(true);
        LiveLinks::setEscHotKey(true);
        LiveLinks::pressRemove();
        LiveLinks::forceF2On();
        QVERIFY(!frmChorusLoaded());
        QVERIFY(!frmMessageLoaded());
        LiveLinks::hooks() = LiveLinks::Hooks{};
    }
};

QTEST_MAIN(TstLiveLinks)
#include "tst_livelinks.moc"
