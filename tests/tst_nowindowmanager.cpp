// With no window manager, nothing gives a new window the keyboard but the program itself. The
// instructions window and the about box each take it when the board's menu bar opens them, fresh or
// brought back after their "OK", so that a key pressed right after reaches them and not the board's
// "Quiter". The real program runs on an X server of the test's own and is driven by its keyboard.
#include "xserver.h"

#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString boardTitle = "Morvalistre";

} // namespace

class NoWindowManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XServer> server;
    std::unique_ptr<QProcess> program;

    bool running() const { return program->state() == QProcess::Running; }

    QStringList shown() { return server->shownWindows(program->processId()); }

    // Polls until the condition holds; false once the program has ended or the time is up.
    bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
        QDeadlineTimer deadline(milliseconds);
        while (running() && !deadline.hasExpired()) {
            if (condition())
                return true;
            QTest::qWait(20);
        }
        return running() && condition();
    }

    // Only the board shows, and it has the keyboard.
    bool showsOnlyTheBoard() {
        return waitFor(
            [&] { return shown() == QStringList{boardTitle} && server->focusedWindow() == boardTitle; });
    }

    bool showsBoardAnd(const QString& title) {
        QStringList both{boardTitle, title};
        both.sort();
        return running() && shown() == both;
    }

    QString state() {
        // A program that has hidden every window is ending: let it end.
        if (running() && !shown().contains(boardTitle))
            program->waitForFinished(2000);
        if (!running())
            return QString("the program has ended (exit code %1)").arg(program->exitCode());
        return QString("shown: %1; keyboard: %2").arg(shown().join(", "), server->focusedWindow());
    }

    // Chooses a menu-bar item of the board from the keyboard and waits for its window to show. A
    // user sees the window before pressing the next key: the test waits for it to take the
    // keyboard, then goes on whether it did or not.
    bool open(int itemsAfterFichier, const QString& title) {
        QStringList keys{"alt"};
        for (int i = 0; i < itemsAfterFichier; ++i)
            keys << "Right";
        keys << "Return";
        if (!server->pressKeys(keys) || !waitFor([&] { return shown().contains(title); }))
            return false;
        waitFor([&] { return server->focusedWindow() == title; });
        return true;
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("Xvfb or xdotool is not installed");
        server = std::make_unique<XServer>();
        QVERIFY(server->start());
    }

    void init() {
        program = std::make_unique<QProcess>();
        QVERIFY(server->startProgram(*program));
        QVERIFY2(showsOnlyTheBoard(), qPrintable(state()));
    }

    void cleanup() {
        program->terminate();
        program->waitForFinished(5000);
        program.reset();
    }

    void cleanupTestCase() { server.reset(); }

    void enterRightAfterOpening_data() {
        QTest::addColumn<int>("itemsAfterFichier");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("broughtBack");
        const struct {
            const char* item;
            int itemsAfterFichier;
            const char* title;
        } items[] = {{"Aide", 1, "Mode d'emploi"}, {"à propos", 2, "Vospiques"}};
        for (const auto& item : items)
            for (const char* key : {"Return", "KP_Enter"})
                for (bool broughtBack : {false, true})
                    QTest::addRow("%s, %s, %s", item.item, key,
                                  broughtBack ? "brought back after OK" : "fresh")
                        << item.itemsAfterFichier << QString(item.title) << QString(key) << broughtBack;
    }

    // Fresh, the window's focus is on a control that Enter does not press; brought back, it is on
    // "OK", where the user left it, and Enter presses it.
    void enterRightAfterOpening() {
        QFETCH(int, itemsAfterFichier);
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(bool, broughtBack);
        if (broughtBack) {
            QVERIFY2(open(itemsAfterFichier, title), qPrintable(state()));
            QVERIFY(server->pressKeys({"Tab", key}));
            QVERIFY2(showsOnlyTheBoard(), qPrintable(state()));
        }

        QVERIFY2(open(itemsAfterFichier, title), qPrintable(state()));
        QVERIFY(server->pressKeys({key}));
        if (!broughtBack) {
            // Enter did nothing: the window still shows, and its "OK", reached by Tab, still hides it.
            QVERIFY(server->pressKeys({"Tab"}));
            QVERIFY2(showsBoardAnd(title), qPrintable(state()));
            QVERIFY(server->pressKeys({key}));
        }
        QVERIFY2(showsOnlyTheBoard(), qPrintable(state()));
    }
};

QTEST_MAIN(NoWindowManagerTest)
#include "tst_nowindowmanager.moc"
