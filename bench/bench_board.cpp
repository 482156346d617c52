// Times, inside the process, two costs of the program: drawing all of its pictures, and one
// switch click from the mouse event to the repaint. bench/run.sh runs it; it is not a test.
#include "testsupport.h"

#include "board/pictures/pictures.h"

#include <QElapsedTimer>

namespace {

// Counts the paint events that the widgets it watches receive.
class PaintCounter : public QObject {
public:
    using QObject::QObject;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class BoardBenchmark : public QObject {
    Q_OBJECT

private slots:
    // Runs first, so that this is the process's first drawing, as at start-up: one sample, timed
    // to the nanosecond. QtTest may run a benchmark function more than once; the first run's time
    // is the one kept.
    void picturesFirstDrawing() {
        static const qint64 firstDrawing = [] {
            QElapsedTimer timer;
            timer.start();
            boardPictures();
            return timer.nsecsElapsed();
        }();
        QVERIFY(!boardPictures().pic_board.isNull());
        QTest::setBenchmarkResult(qreal(firstDrawing), QTest::WalltimeNanoseconds);
    }

    void pictures() {
        QBENCHMARK {
            const BoardPictures pictures = drawBoardPictures();
            QVERIFY(!pictures.pic_board.isNull());
        }
    }

    // Each click at the switch's place flips it, closed to open and back, as the stacking decides.
    void switchClick() {
        const auto board = startedBoard();
        const QPoint place = pointOf(*board, "a0close");
        PaintCounter counter;
        for (const char* twin : {"a0close", "a0open"})
            board->findChild<QWidget*>(twin)->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        int clicks = 0;
        QBENCHMARK {
            clickAt(*board, place);
            QCoreApplication::processEvents();
            ++clicks;
        }
        // Each click has shown one of the twins, and so painted it, within its own timing.
        QCOMPARE(counter.paints, clicks);
    }
};

MORVALISTRE_TEST_MAIN(BoardBenchmark)

#include "bench_board.moc"
