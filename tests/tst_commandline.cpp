// The program reads no command line: started with the toolkit's own options, or anything else after
// its name, it opens just as it does with none, with the same title, place, size and pixels. The
// real program runs on an X server of the test's own, watched from outside.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> own(Reply* reply) {
    return {reply, &std::free};
}

// What one top-level window shows on the display.
struct Shown {
    QString title;
    QRect geometry; // on the screen
    QImage look;
    bool operator==(const Shown&) const = default;
};

bool hasMoreThanOneColour(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// An Xvfb server on a display number of its own choosing, and a connection to it.
class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    ~XServer() {
        if (connection_)
            xcb_disconnect(connection_);
        server_.terminate();
        server_.waitForFinished(5000);
    }

    bool start() {
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(10000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return false;
        display_ = ":" + QString::fromLatin1(number.trimmed());
        connection_ = xcb_connect(qPrintable(display_), nullptr);
        if (xcb_connection_has_error(connection_))
            return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        pidAtom_ = atom("_NET_WM_PID");
        nameAtom_ = atom("_NET_WM_NAME");
        utf8Atom_ = atom("UTF8_STRING");
        return pidAtom_ && nameAtom_ && utf8Atom_;
    }

    QString display() const { return display_; }

    // The mapped top-level window of the process, as it shows now.
    std::optional<Shown> windowOf(qint64 pid) {
        auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (isMapped(children[i]) && processOf(children[i]) == pid)
                return shown(children[i]);
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char* name) {
        auto reply = own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool isMapped(xcb_window_t window) {
        auto attributes = own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::optional<qint64> processOf(xcb_window_t window) {
        const QByteArray value = property(window, pidAtom_, XCB_ATOM_CARDINAL);
        quint32 pid = 0;
        if (value.size() != sizeof pid)
            return std::nullopt;
        std::memcpy(&pid, value.constData(), sizeof pid);
        return pid;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        auto reply = own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    std::optional<Shown> shown(xcb_window_t window) {
        auto geometry =
            own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        auto place = own(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
        if (!geometry || !place)
            return std::nullopt;
        const int width = geometry->width;
        const int height = geometry->height;
        auto image = own(xcb_get_image_reply(connection_,
                                             xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                                           0, uint16_t(width), uint16_t(height), ~0u),
                                             nullptr));
        if (!image || xcb_get_image_data_length(image.get()) != width * height * 4)
            return std::nullopt;
        QImage look(width, height, QImage::Format_RGB32);
        const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<quint32*>(look.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = pixels[y * width + x] | 0xFF000000u;
        }
        return Shown{QString::fromUtf8(property(window, nameAtom_, utf8Atom_)),
                     QRect(place->dst_x, place->dst_y, width, height), look};
    }

    QProcess server_;
    QString display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom_ = XCB_ATOM_NONE;
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XServer> server;
    Shown plain;

    // Starts the real program with these arguments and returns its window once it is drawn and
    // holds still; the program is then ended.
    std::optional<Shown> startProgram(const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", server->display());
        // The X platform's keyboard library reads the server's replies with strndup beyond their
        // end, which AddressSanitizer's strict string checks report; every other check stays on.
        if (environment.contains("ASAN_OPTIONS"))
            environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(qEnvironmentVariable("MORVALISTRE_PROGRAM"), arguments);
        if (!program.waitForStarted())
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
