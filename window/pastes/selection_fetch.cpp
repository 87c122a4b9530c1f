// SPDX-License-Identifier: MIT
#include "window/pastes/selection_fetch.h"

#include "window/pastes/first_units.h"

#include <QClipboard>
#include <QGuiApplication>

#include <mutex>
#include <system_error>
#include <thread>

#ifdef MIREBOLT_X11_SELECTIONS
#include "window/pastes/x11_selection.h"
#endif
#ifdef MIREBOLT_WAYLAND
#include "window/pastes/offered_text.h"
#include "window/pastes/wayland_selection.h"
#include "window/platform/toolkit_display.h"

#include <unistd.h>
#endif

namespace window {

// What a fetching thread hands back through; the thread outlives the window when an owner keeps it waiting. It
// posts to the window's thread under the same lock under which the fetcher, going, stops taking posts.
struct SelectionFetch::Courier {
    std::mutex mutex;
    SelectionFetch* receiver = nullptr;

    void Post(std::function<void(SelectionFetch&)> task) {
        const std::lock_guard lock(mutex);
        if (receiver != nullptr) {
            QMetaObject::invokeMethod(
                receiver, [receiver = receiver, task = std::move(task)] { task(*receiver); }, Qt::QueuedConnection);
        }
    }

    void PostText(std::uint64_t ticket, const QString& text, qsizetype maxLength) {
        Post([ticket, fitted = FirstUnits(text, maxLength)](SelectionFetch& fetch) { fetch.Deliver(ticket, fitted); });
    }
};

SelectionFetch::SelectionFetch(QObject* parent) : QObject(parent), courier_(std::make_shared<Courier>()) {
    courier_->receiver = this;
#ifdef MIREBOLT_WAYLAND
    wayland_ = WaylandSelections::Open(ToolkitDisplay()); // nothing where the program is not on Wayland
#endif
}

SelectionFetch::~SelectionFetch() {
    const std::lock_guard lock(courier_->mutex);
    courier_->receiver = nullptr;
}

void SelectionFetch::Fetch(Selection which, qsizetype maxLength, std::function<void(const QString&)> arrived) {
    arrived_ = std::move(arrived);
    const std::uint64_t ticket = ++ticket_;
    const QClipboard::Mode mode = which == Selection::Primary ? QClipboard::Selection : QClipboard::Clipboard;
    // The window's own text is at hand; another program's may be long in coming.
    const bool ownText = mode == QClipboard::Selection ? QGuiApplication::clipboard()->ownsSelection()
                                                       : QGuiApplication::clipboard()->ownsClipboard();
    if (ownText || !FetchFromOwner(which, maxLength, ticket)) {
        DeliverFromToolkit(ticket, which, maxLength);
    }
}

// Whether the text is being fetched from its owner; false where the toolkit's clipboard answers at once.
bool SelectionFetch::FetchFromOwner([[maybe_unused]] Selection which, [[maybe_unused]] qsizetype maxLength,
                                    [[maybe_unused]] std::uint64_t ticket) {
    // A character takes at most four bytes of UTF-8, so this many bytes always hold maxLength characters.
    [[maybe_unused]] const auto maxBytes = static_cast<std::size_t>(maxLength) * 4;
    [[maybe_unused]] const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestWaitMs);
#ifdef MIREBOLT_X11_SELECTIONS
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        FetchOnThread([=](Courier& courier) {
            FetchX11Selection(which, maxBytes, deadline,
                              [&](const QString& text) { courier.PostText(ticket, text, maxLength); });
        });
        return true;
    }
#endif
#ifdef MIREBOLT_WAYLAND
    if (wayland_) {
        const int fd = wayland_->Receive(which);
        if (fd >= 0) { // else the selection holds no text, and the paste pastes nothing
            const bool toolkitOnly = wayland_->ServesOnlyTheToolkit();
            const bool fetching = FetchOnThread([=](Courier& courier) {
                const auto text = ReadOfferedText(fd, maxBytes, deadline);
                if (text && text->empty() && toolkitOnly) {
                    // Weston closed the pipe: the toolkit's clipboard reads the text instead, on the window's
                    // thread, and waits as it does. Elsewhere an empty pipe is the owner's answer.
                    courier.Post([=](SelectionFetch& fetch) { fetch.DeliverFromToolkit(ticket, which, maxLength); });
                } else if (text) {
                    courier.PostText(ticket, QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())),
                                     maxLength);
                }
            });
            if (!fetching) {
                ::close(fd);
            }
        }
        return true;
    }
#endif
    return false;
}

// A thread that cannot be had (the system's limit on them reached) makes the paste paste nothing.
bool SelectionFetch::FetchOnThread(std::function<void(Courier& courier)> fetch) {
    try {
        std::thread([courier = courier_, fetch = std::move(fetch)] { fetch(*courier); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void SelectionFetch::Deliver(std::uint64_t ticket, const QString& text) {
    if (ticket == ticket_ && !text.isEmpty()) {
        arrived_(text);
    }
}

void SelectionFetch::DeliverFromToolkit(std::uint64_t ticket, Selection which, qsizetype maxLength) {
    const QClipboard::Mode mode = which == Selection::Primary ? QClipboard::Selection : QClipboard::Clipboard;
    Deliver(ticket, FirstUnits(QGuiApplication::clipboard()->text(mode), maxLength));
}

} // namespace window
