// The program reads no command line: started with the toolkit's own options, or anything else after
// its name, it opens just as it does with none, with the same title, place, size and pixels. The
// real program runs on an X server of the test's own, watched from outside.
#include "xserver.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

namespace {

bool hasMoreThanOneColour(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XServer> server;
    Shown plain;

    // Starts the real program with these arguments and returns its window once it is drawn and
    // holds still; the program is then ended.
    std::optional<Shown> startProgram(const QStringList& arguments) {
        QProcess program;
        if (!server->startProgram(program, arguments))
            return std::nullopt;

        std::optional<Shown> last;
        int steady = 0;
        QDeadlineTimer deadline(30000);
        while (steady < 3 && !deadline.hasExpired() && program.state() == QProcess::Running) {
            QTest::qWait(50);
            std::optional<Shown> now = server->windowOf(program.processId());
            const bool drawn = now && hasMoreThanOneColour(now->look);
            steady = drawn && now == last ? steady + 1 : 0;
            last = drawn ? now : std::nullopt;
        }
        program.terminate();
        program.waitForFinished(5000);
        return steady == 3 ? last : std::nullopt;
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            QSKIP("Xvfb is not installed");
        server = std::make_unique<XServer>();
        QVERIFY(server->start());
        const std::optional<Shown> shown = startProgram({});
        QVERIFY(shown);
        plain = *shown;
        QCOMPARE(plain.title, QString("Morvalistre"));
        QCOMPARE(plain.geometry.width(), 512);
        const QPoint offCentre = plain.geometry.center() - QRect(0, 0, 1024, 768).center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString::number(offCentre.manhattanLength())));
    }

    void cleanupTestCase() { server.reset(); }

    void argumentsChangeNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-title") << QStringList{"-title", "Foo"};
        QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Foo"};
        QTest::newRow("-geometry") << QStringList{"-geometry", "600x500+10+10"};
        QTest::newRow("-style") << QStringList{"-style", "windows"};
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-platform") << QStringList{"-platform", "offscreen"};
        QTest::newRow("all, and a file name") << QStringList{
            "-title", "Foo", "-geometry", "600x500+10+10", "-style", "windows", "-reverse", "notes.txt"};
    }

    void argumentsChangeNothing() {
        QFETCH(QStringList, arguments);
        const std::optional<Shown> shown = startProgram(arguments);
        QVERIFY2(shown, "the program showed no window");
        QCOMPARE(shown->title, plain.title);
        QCOMPARE(shown->geometry, plain.geometry);
        QVERIFY2(shown->look == plain.look, "the window is drawn otherwise");
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
