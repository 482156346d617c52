#pragma once

// An X server of a test's own, with no window manager, on which the real program runs in a child
// process and is watched and driven from outside, as a user sees and uses it.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <xcb/xcb.h>

// What one top-level window shows on the display.
struct Shown {
    QString title;
    QRect geometry; // on the screen
    QImage look;
    bool operator==(const Shown&) const = default;
};

// An Xvfb server on a display number of its own choosing, and a connection to it.
class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    bool start();

    // Starts the real program on this server with these arguments.
    bool startProgram(QProcess& program, const QStringList& arguments = {}) const;

    // The first mapped top-level window of the process, as it shows now.
    std::optional<Shown> windowOf(qint64 pid);

    // The titles of the process's mapped top-level windows, sorted.
    QStringList shownWindows(qint64 pid);

    // The title of the top-level window that holds the keyboard, or nothing.
    QString focusedWindow();

    // Presses and releases each key in turn as the keyboard does (X key names: "Return",
    // "KP_Enter", "Tab", "alt", "Right").
    bool pressKeys(const QStringList& keys) const;

private:
    xcb_atom_t atom(const char* name);
    bool isMapped(xcb_window_t window);
    std::optional<qint64> processOf(xcb_window_t window);
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
    QString titleOf(xcb_window_t window);
    QList<xcb_window_t> mappedWindowsOf(qint64 pid);
    std::optional<Shown> shown(xcb_window_t window);

    QProcess server_;
    QString display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom_ = XCB_ATOM_NONE;
};
