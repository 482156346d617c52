#pragma once

#include <QWidget>
#include <memory>

// The program's secondary windows: one instance of each class, created and loaded the first time
// it is used. Its close box unloads it; the next use loads it afresh.
template <class W> class SingleWindow {
public:
    static W* loaded() { return slot().get(); }

    static W& load() {
        auto& window = slot();
        if (!window) {
            window = std::make_unique<W>();
            // A window with a Load handler runs it each time it is loaded, before it is first shown.
            if constexpr (requires { window->Form_Load(); })
                window->Form_Load();
        }
        return *window;
    }

    // For the window's own close box: the window is gone for the program at once, and freed once
    // its close event is over.
    static void unloadLater() {
        if (auto& window = slot())
            window.release()->deleteLater();
    }

    static void unload() { slot().reset(); }

private:
    static std::unique_ptr<W>& slot() {
        static std::unique_ptr<W> window;
        return window;
    }
};

// Shows a window modeless, with no owner, in front of the others as the active window.
inline void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Show: loads the window when it is not loaded, then shows it in front as the active window.
template <class W> void Show() {
    showInFront(SingleWindow<W>::load());
}

// Setting Visible to true: loads the window when it is not loaded; a window not shown is then shown
// as Show does, in front with the keyboard, which no window manager may be there to give it. A window
// already shown is left as it is, neither raised nor activated.
template <class W> void makeVisible() {
    W& window = SingleWindow<W>::load();
    if (!window.isVisible())
        showInFront(window);
}
