// Long use leaves nothing behind: the number of live objects and the heap stay as they were.
// Leaks themselves are caught by LeakSanitizer when the suite runs in the sanitized build.
#include "testsupport.h"

#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"

#include <QAction>
#include <QApplication>
#include <malloc.h>

namespace {

struct Census {
    qsizetype widgets;
    qsizetype boardObjects;
    size_t heapBytes;
};

// Lets the event loop take what the window system has queued, as the running program would, and
// free what was closed.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Census census(const Morvalistre& board) {
    settle();
    return {QApplication::allWidgets().size(), board.findChildren<QObject*>().size(), mallinfo2().uordblks};
}

// The sanitizers keep freed memory aside, so the heap is only weighed without them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool heapIsWeighed = false;
#else
constexpr bool heapIsWeighed = true;
#endif

} // namespace

class GrowthTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Morvalistre> board;

    void compareWithStart(const Census& start) {
        const Census end = census(*board);
        QCOMPARE(end.widgets, start.widgets);
        QCOMPARE(end.boardObjects, start.boardObjects);
        if (heapIsWeighed)
            QVERIFY2(
                end.heapBytes < start.heapBytes + 64 * 1024,
                qPrintable(QString("heap grew by %1 bytes").arg(qint64(end.heapBytes - start.heapBytes))));
    }

private slots:
    void init() { board = startedBoard(); }
    void cleanup() {
        unloadSecondaryWindows();
        board.reset();
    }

    // Each cycle loads the window from the board's menu and unloads it with its close box.
    void loadAndUnloadCycles_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("Form1") << "aid"
                               << "Form1";
        QTest::newRow("Info") << "prop"
                              << "Info";
    }

    void loadAndUnloadCycles() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        auto* menuItem = board->findChild<QAction*>(item);
        const auto cycle = [&] {
            menuItem->trigger();
            QWidget* shown = loadedWindow(window);
            QVERIFY(shown && shown->isVisible());
            shown->close();
            settle();
            QVERIFY(!SingleWindow<Form1>::loaded() && !SingleWindow<Info>::loaded());
        };
        for (int warmUp = 0; warmUp < 5; ++warmUp)
            cycle();
        const Census start = census(*board);
        for (int load = 0; load < 200; ++load)
            cycle();
        compareWithStart(start);
    }

    void tenThousandSwitchClicks() {
        const char* switches[] = {"a0close", "b3close", "a2close", "b1close"};
        // A first round fills the caches that the paint and the event delivery keep.
        for (const char* name : switches)
            clickOn(*board, name);
        const Census start = census(*board);
        for (int click = 0; click < 10000; ++click) {
            // Each switch's place shows the picture that takes the next click there.
            clickOn(*board, switches[click % 4]);
            if (click % 100 == 0)
                settle();
        }
        compareWithStart(start);
    }
};

MORVALISTRE_TEST_MAIN(GrowthTest)
#include "tst_growth.moc"
