// SPDX-License-Identifier: MIT
#pragma once

#include "window/x11_selection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace window {

// Brings the text of the clipboard or of the primary selection without holding up the window. On X11 the toolkit
// waits on the window's thread, for seconds, for an owner that may never answer; here the text is asked for on a
// thread and a connection of its own, and comes back to the window's thread once it has come, within a second or
// not at all. Elsewhere the toolkit's clipboard answers at once: on Windows it is local to the machine.
class SelectionFetch : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongestWaitMs = 1000;

    explicit SelectionFetch(QObject* parent);
    ~SelectionFetch() override;

    // Calls `arrived` with the text's first maxLength characters, unless a later fetch has been asked for
    // meanwhile. A text that does not come in time, or comes empty, calls nothing.
    void Fetch(Selection which, qsizetype maxLength, std::function<void(const QString&)> arrived);

private:
    struct Courier;

    void FetchOnThread(Selection which, qsizetype maxLength, std::uint64_t ticket);
    void Deliver(std::uint64_t ticket, const QString& text);

    std::shared_ptr<Courier> courier_;
    std::uint64_t ticket_ = 0;
    std::function<void(const QString&)> arrived_;
};

} // namespace window
