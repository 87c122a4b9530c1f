// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/owner_source.h"
#include "window/pastes/selection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace window {

// Brings the text of the clipboard or of the primary selection without holding up the window. On X11 and on Wayland
// the toolkit waits on the window's thread, for seconds, for an owner that may never answer, and takes in the whole
// text however long. Here the text is read on a thread, only as far as the field keeps it, and comes back to the
// window's thread once it has come, within a second or not at all: on X11 through a connection of the thread's own,
// on Wayland through a pipe from the owner. Elsewhere the toolkit's clipboard answers at once: on Windows it is
// local to the machine.
class SelectionFetch : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongestWaitMs = 1000;

    explicit SelectionFetch(QObject* parent);
    // Reaching other programs' texts through `owners`; none: through the toolkit's clipboard alone.
    SelectionFetch(QObject* parent, std::unique_ptr<OwnerSource> owners);
    ~SelectionFetch() override;

    // Calls `arrived` with the text's first maxLength characters, unless a later fetch has been asked for
    // meanwhile. A text that does not come in time, or comes empty, calls nothing.
    void Fetch(Selection which, qsizetype maxLength, std::function<void(const QString&)> arrived);

private:
    struct Courier;

    void FetchFromOwner(Selection which, qsizetype maxLength, std::uint64_t ticket);
    void Deliver(std::uint64_t ticket, const QString& text);
    void DeliverFromToolkit(std::uint64_t ticket, Selection which, qsizetype maxLength);

    std::shared_ptr<Courier> courier_;
    std::unique_ptr<OwnerSource> owners_; // none where the toolkit's clipboard answers at once
    std::uint64_t ticket_ = 0;
    std::function<void(const QString&)> arrived_;
};

} // namespace window
