/*
 * Runs a private Xvfb server and looks at the windows on it through one xcb connection. start()
 * must succeed before anything else is called, since it sets the display name, connection, root
 * window and atoms that the other methods read. Window lookups walk the root's children, keep the
 * viewable ones whose _NET_WM_PID matches, and then read titles or pixels. Each xcb query waits
 * for its reply, so a window that vanishes midway shows up as a null reply and becomes an empty
 * result.
 */
#include "xserver.h"

#include <QProcessEnvironment>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
// xcb replies are malloc'd and belong to the caller, so they are released with free, not delete. A
// null reply is fine here; callers test for it.
template <class Reply> Owned<Reply> own(Reply* reply) {
    return {reply, &std::free};
}

} // namespace

XServer::~XServer() {
    // Also reached when start() failed: xcb_connect returns a non-null object even on error, and
    // it still has to be disconnected.
    if (connection_)
        xcb_disconnect(connection_);
    server_.terminate();
    server_.waitForFinished(5000);
}

bool XServer::start() {
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QByteArray number;
    // The server writes its display number and a newline once it is ready, so the newline marks
    // both a complete number and a server that accepts connections. The number may arrive in
    // pieces; each wait has its own ten-second limit.
    while (!number.endsWith('\n') && server_.waitForReadyRead(10000))
        number += server_.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return false;
    // Output "99\n" gives the display name ":99".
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

bool XServer::startProgram(QProcess& program, const QStringList& arguments) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display_);
    // The X platform's keyboard library reads the server's replies with strndup beyond their
    // end, which AddressSanitizer's strict string checks report; every other check stays on.
    if (environment.contains("ASAN_OPTIONS"))
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    program.setProcessEnvironment(environment);
    // Only the error channel is forwarded; standard output stays readable through the caller's
    // QProcess.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(qEnvironmentVariable("MORVALISTRE_PROGRAM"), arguments);
    return program.waitForStarted();
}

std::optional<Shown> XServer::windowOf(qint64 pid) {
    const QList<xcb_window_t> windows = mappedWindowsOf(pid);
    return windows.isEmpty() ? std::nullopt : shown(windows.first());
}

QStringList XServer::shownWindows(qint64 pid) {
    QStringList titles;
    for (xcb_window_t window : mappedWindowsOf(pid))
        titles << titleOf(window);
    // Sorting makes the result independent of stacking order, which changes as windows are raised.
    titles.sort();
    return titles;
}

QString XServer::focusedWindow() {
    auto focus = own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return {};
    // The focus may rest on a window inside a top-level one: climb to the root's child.
    xcb_window_t window = focus->focus;
    // Focus on the root itself skips the loop and yields an empty title.
    while (window != root_) {
        auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return {};
        if (tree->parent == root_)
            return titleOf(window);
        window = tree->parent;
    }
    return {};
}

bool XServer::pressKeys(const QStringList& keys) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start("xdotool", QStringList{"key", "--delay", "20"} + keys);
    // A tool that fails to start, or runs past ten seconds, makes waitForFinished false, so its
    // exit status is read only after it has ended.
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

xcb_atom_t XServer::atom(const char* name) {
    // The 0 asks the server to create the atom if no client has used the name yet, so start() can
    // run before the program does.
    auto reply = own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool XServer::isMapped(xcb_window_t window) {
    auto attributes = own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<qint64> XServer::processOf(xcb_window_t window) {
    const QByteArray value = property(window, pidAtom_, XCB_ATOM_CARDINAL);
    quint32 pid = 0;
    // A missing property, or one of another type, comes back as zero bytes. One 32-bit CARDINAL is
    // exactly 4.
    if (value.size() != sizeof pid)
        return std::nullopt;
    std::memcpy(&pid, value.constData(), sizeof pid);
    return pid;
}

QByteArray XServer::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    // The length counts 32-bit units, so at most 4096 bytes are read and a longer value is cut
    // there.
    auto reply = own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QString XServer::titleOf(xcb_window_t window) {
    return QString::fromUtf8(property(window, nameAtom_, utf8Atom_));
}

QList<xcb_window_t> XServer::mappedWindowsOf(qint64 pid) {
    QList<xcb_window_t> windows;
    auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Children come in stacking order, bottom first, so windowOf() picks the lowest match. An
    // empty processOf() result never equals a pid.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (isMapped(children[i]) && processOf(children[i]) == pid)
            windows << children[i];
    return windows;
}

std::optional<Shown> XServer::shown(xcb_window_t window) {
    auto geometry = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // Geometry is relative to the parent; translating the window's (0, 0) to the root gives its
    // screen position.
    auto place = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !place)
        return std::nullopt;
    const int width = geometry->width;
    const int height = geometry->height;
    auto image = own(xcb_get_image_reply(connection_,
                                         xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                       uint16_t(width), uint16_t(height), ~0u),
                                         nullptr));
    // The copy below assumes 4 bytes per pixel with no row padding: a 200x100 window must deliver
    // 80000 bytes.
    if (!image || xcb_get_image_data_length(image.get()) != width * height * 4)
        return std::nullopt;
    QImage look(width, height, QImage::Format_RGB32);
    const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(look.scanLine(y));
        // The top byte is unused in a 24-bit image and may vary, so it is forced opaque:
        // 0x00123456 becomes 0xFF123456.
        for (int x = 0; x < width; ++x)
            row[x] = pixels[y * width + x] | 0xFF000000u;
    }
    return Shown{titleOf(window), QRect(place->dst_x, place->dst_y, width, height), look};
}
