// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears: the game on a private AT-SPI bus, read and
// played by tests/a11y/screen_reader.py as a screen reader and its user
// would (the script's own checks say what it expects).
#include "screen/screen_fixture.h"

#include <QProcess>

using namespace stellhof;
using namespace stellhof::screen;

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(); }

    void aScreenReaderFollowsKeyboardPlay()
    {
        TFparken w;
        w.SetLevelLines({"Case,Hören", "1,3,r,2,red,r", "3,3,r,2,blue", "6,4,d,3,yellow"});
        w.SetPauseFunction([](int) {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int tries = 0; tries < 5 && !w.isActiveWindow(); ++tries) {
            x::Click(w.P1->mapToGlobal(QPoint(100, 660)));
            if (QTest::qWaitForWindowActive(&w, 1000))
                break;
        }
        QVERIFY(w.isActiveWindow());
        w.C1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));

        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedChannels);
        reader.start("/usr/bin/python3", {STELLHOF_SCREEN_READER});
        QVERIFY2(reader.waitForStarted(), "python3 did not start");
        QVERIFY2(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 180000),
                 "the screen reader never finished");
        QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
        QVERIFY2(reader.exitCode() == 0, "the screen reader heard faults (above)");
        QVERIFY(w.Game().Board().Solved);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "a11y_test.moc"
