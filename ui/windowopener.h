// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button of a study page that opens a window of its own (analysis,
// correction, measurement): the window is built at its first use, so that
// nothing of it exists before and the program starts as fast as without
// it; opened again, it is shown and raised.
#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

namespace asserv {

template <class Window>
class WindowOpener : public QObject {
public:
    // build makes the window (parented to the main window, a window of its
    // own) the first time it is needed.
    WindowOpener(QAbstractButton* button, std::function<Window*()> build)
        : QObject(button), build_(std::move(build))
    {
        connect(button, &QAbstractButton::clicked, this, [this] { open(); });
    }

    // The window, once built.
    Window* window() const { return window_; }
    // Builds the window the first time, then shows and raises it.
    Window* open()
    {
        if (!window_) window_ = build_();
        window_->open();
        return window_;
    }

private:
    std::function<Window*()> build_;
    QPointer<Window> window_;
};

} // namespace asserv
