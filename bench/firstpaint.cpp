// Starts a program on the X display and tells, from outside the program, when its window is on
// the screen with its first frame drawn: the window is mapped, the program has drawn every pixel
// of it since, and what it shows has more than one colour (a server-filled background has one).
//
// Usage: morvalistre_firstpaint PROGRAM [ARGUMENT...]
// Prints "PID WINDOW MICROSECONDS" once the frame is there, the time counted from just before the
// program is executed. The program then keeps running until this tool's standard input closes;
// the tool then ends it (SIGTERM) and waits for it.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Counted from just before the program is started. The main loop compares against it once per
// turn, after handling the pending events.
constexpr double timeoutSeconds = 30;

// Seconds on the monotonic clock, which setting the wall clock does not move. Only differences
// between two readings mean anything.
double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A child of 0 means that no program needs ending. The test matters because kill with 0 would
// signal this tool's whole process group. The wait collects the ended child before the tool exits.
[[noreturn]] void fail(const char* what, pid_t child = 0) {
    std::fprintf(stderr, "morvalistre_firstpaint: %s\n", what);
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

// XCB hands over replies and events in malloc'd memory that the caller must release, hence free as
// the deleter. A null reply is held too, so callers test for it.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> own(Reply* reply) {
    return {reply, &std::free};
}

// One top-level window of the display: which of its pixels were drawn since it was mapped.
struct Watched {
    int width = 0;
    int height = 0;
    bool mapped = false;
    // One flag per pixel, row by row: pixel (x, y) is at y * width + x.
    std::vector<bool> drawn;
    // The number of false flags in drawn, kept in step by restart and draw so that a full frame is
    // recognised without scanning the flags.
    long undrawn = 0;

    void restart(int w, int h) {
        width = w;
        height = h;
        drawn.assign(std::size_t(w) * std::size_t(h), false);
        undrawn = long(w) * h;
    }
    // Marks a rectangle as drawn after clipping it to the window. Rectangles may overlap, so a
    // pixel lowers undrawn only the first time. In a 4 x 3 window, draw(2, 1, 5, 1) is cut to x 2
    // and 3 of row 1, flags 6 and 7, and undrawn goes from 12 to 10.
    void draw(int x0, int y0, int w, int h) {
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                const auto at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                if (!drawn[at]) {
                    drawn[at] = true;
                    --undrawn;
                }
            }
    }
};

// The connection to the X server. It must exist before the program starts, so that the creation of
// the program's window is reported; handleEvents then follows each top-level window from creation
// through mapping to its complete frame.
class Display {
public:
    Display() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            fail("cannot open the display");
        // The program started later must not inherit this socket across exec.
        fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

        // This record belongs to XCB's own cache, so it is not wrapped in own() and must not be
        // freed.
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the display has no DAMAGE extension");
        // The server assigns extension event numbers at run time, so the type to compare with has
        // to be computed.
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // DAMAGE expects a client to announce its version before its other requests. Only the
        // exchange counts; the answer is dropped.
        own(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                           nullptr));

        // Reports creation, mapping and resizing of the root's children. Waiting for the atom's
        // reply below also sends this request out, so the selection is in place before the
        // constructor returns.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        const char name[] = "_NET_WM_PID";
        // The length leaves out the closing zero. The 0 before it has the server create the atom
        // if no client has used the name yet.
        auto atom = own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr));
        if (!atom)
            fail("cannot reach the display");
        pidAtom_ = atom->atom;
    }
    ~Display() { xcb_disconnect(connection_); }

    int fd() const { return xcb_get_file_descriptor(connection_); }

    // Handles what the display has sent; true once a window of the process shows its first frame.
    bool handleEvents(pid_t process) {
        // Empties XCB's queue without blocking. Events can already have been read into that queue
        // while a reply was awaited, where poll on the socket would not see them.
        while (auto event = own(xcb_poll_for_event(connection_))) {
            if (handle(event.get(), process))
                return true;
        }
        // A null event means either an empty queue or a broken connection; this tells them apart.
        if (xcb_connection_has_error(connection_))
            fail("lost the display", process);
        return false;
    }

    xcb_window_t shown() const { return shown_; }

private:
    bool handle(xcb_generic_event_t* event, pid_t process) {
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent != root_)
                return false;
            // Watch the drawing at once, well before the window can be mapped and drawn.
            xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            // Requests are buffered; without the flush the watch could reach the server after the
            // first drawing.
            xcb_flush(connection_);
            windows_[created->window].restart(created->width, created->height);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            // A plain move keeps the pixels already counted; a new size makes the whole window
            // undrawn again.
            auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            auto found = windows_.find(configured->window);
            if (found != windows_.end() &&
                (found->second.width != configured->width || found->second.height != configured->height))
                found->second.restart(configured->width, configured->height);
        } else if (type == XCB_MAP_NOTIFY) {
            auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            auto found = windows_.find(mapped->window);
            if (found != windows_.end() && belongsTo(mapped->window, process)) {
                // Only now do damage events count for this window. Windows of other processes stay
                // unmapped here, so their drawing is ignored.
                found->second.mapped = true;
                found->second.restart(found->second.width, found->second.height);
            }
        } else if (type == damageEvent_) {
            auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            auto found = windows_.find(damaged->drawable);
            if (found == windows_.end() || !found->second.mapped)
                return false;
            Watched& window = found->second;
            window.draw(damaged->area.x, damaged->area.y, damaged->area.width, damaged->area.height);
            // The cheap count comes first because the colour test fetches the whole image. Once
            // undrawn is 0 it stays there until a restart, so each later drawing repeats the
            // colour test until it succeeds.
            if (window.undrawn == 0 && showsMoreThanOneColour(damaged->drawable, window)) {
                shown_ = damaged->drawable;
                return true;
            }
        }
        return false;
    }

    // Reads one 32-bit item of the property, 4 bytes. A window without the property, or carrying
    // another process's number, is not the program's.
    bool belongsTo(xcb_window_t window, pid_t process) {
        auto property = own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        return property && xcb_get_property_value_length(property.get()) == 4 &&
               *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == uint32_t(process);
    }

    bool showsMoreThanOneColour(xcb_window_t window, const Watched& size) {
        auto image =
            own(xcb_get_image_reply(connection_,
                                    xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                  uint16_t(size.width), uint16_t(size.height), ~0u),
                                    nullptr));
        // Without an image, or at a depth other than 24, the frame is not accepted.
        if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) < 4)
            return false;
        // Each pixel is a 32-bit word whose top byte carries no colour at depth 24. With the mask,
        // 0x00FFFFFF and 0xFFFFFFFF count as the same white.
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
        const int count = xcb_get_image_data_length(image.get()) / 4;
        for (int i = 1; i < count; ++i)
            if ((pixels[i] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF))
                return true;
        return false;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    uint8_t damageEvent_ = 0;
    std::map<xcb_window_t, Watched> windows_;
    xcb_window_t shown_ = 0;
};

// WNOHANG returns 0 while the program runs. A true result has also collected the process, which is
// why main then calls fail without it.
bool ended(pid_t process) {
    return waitpid(process, nullptr, WNOHANG) == process;
}

// The command must end with a null pointer, as argv does. exec keeps the process number, so the
// number returned is the one belongsTo looks for.
pid_t start(char** command) {
    const pid_t process = fork();
    if (process < 0)
        fail("cannot start the program");
    if (process == 0) {
        execvp(command[0], command);
        std::fprintf(stderr, "morvalistre_firstpaint: cannot run %s: %s\n", command[0], std::strerror(errno));
        // _exit leaves the parent's copied stdio buffers and exit handlers alone. The parent
        // notices the failure through ended().
        _exit(127);
    }
    return process;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: morvalistre_firstpaint PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    pid_t process = 0;
    xcb_window_t window = 0;
    double painted = 0;
    double started = 0;
    {
        // Connected before the clock starts, so the tool's own set-up is not timed. The block's
        // end disconnects, and the server then drops the damage watches while the program runs on.
        Display display;
        started = now();
        process = start(argv + 1);
        for (;;) {
            pollfd wait{display.fd(), POLLIN, 0};
            // Wakes for an event, or after 50 ms so that an ended program or the timeout is
            // noticed on a silent display.
            poll(&wait, 1, 50);
            // The frame counts as there when the event that completes it arrives, before it is checked.
            const double arrived = now();
            if (display.handleEvents(process)) {
                painted = arrived;
                break;
            }
            if (ended(process))
                fail("the program ended before its window was drawn");
            if (now() - started > timeoutSeconds)
                fail("no window drawn in time", process);
        }
        window = display.shown();
    }
    std::printf("%d %u %.0f\n", int(process), unsigned(window), (painted - started) * 1e6);
    // Through a pipe the line would otherwise stay buffered while the tool waits below.
    std::fflush(stdout);

    char sink[256];
    // What is read is discarded; only end of input or an error ends the wait.
    while (read(STDIN_FILENO, sink, sizeof sink) > 0) {
    }
    kill(process, SIGTERM);
    int status = 0;
    waitpid(process, &status, 0);
    return 0;
}
