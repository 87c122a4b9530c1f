// SPDX-License-Identifier: MIT
#include "window/selection_fetch.h"

#include "window/first_characters.h"

#include <QClipboard>
#include <QGuiApplication>

#include <mutex>
#include <thread>

namespace window {

// What a fetching thread hands back through; the thread outlives the window when an owner keeps it waiting. It
// posts to the window's thread under the same lock under which the fetcher, going, stops taking posts.
struct SelectionFetch::Courier {
    std::mutex mutex;
    SelectionFetch* receiver = nullptr;
};

SelectionFetch::SelectionFetch(QObject* parent) : QObject(parent), courier_(std::make_shared<Courier>()) {
    courier_->receiver = this;
}

SelectionFetch::~SelectionFetch() {
    const std::lock_guard lock(courier_->mutex);
    courier_->receiver = nullptr;
}

void SelectionFetch::Fetch(Selection which, qsizetype maxLength, std::function<void(const QString&)> arrived) {
    arrived_ = std::move(arrived);
    const std::uint64_t ticket = ++ticket_;
    const QClipboard::Mode mode = which == Selection::Primary ? QClipboard::Selection : QClipboard::Clipboard;
#ifdef MIREBOLT_X11_SELECTIONS
    // The window's own text is at hand; another program's may be long in coming.
    const bool ownText = mode == QClipboard::Selection ? QGuiApplication::clipboard()->ownsSelection()
                                                       : QGuiApplication::clipboard()->ownsClipboard();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !ownText) {
        FetchOnThread(which, maxLength, ticket);
        return;
    }
#endif
    Deliver(ticket, FirstCharacters(QGuiApplication::clipboard()->text(mode), maxLength));
}

#ifdef MIREBOLT_X11_SELECTIONS
void SelectionFetch::FetchOnThread(Selection which, qsizetype maxLength, std::uint64_t ticket) {
    // A character takes at most four bytes of UTF-8, so this many bytes always hold maxLength characters.
    const auto maxBytes = static_cast<std::size_t>(maxLength) * 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestWaitMs);
    std::thread([courier = courier_, which, maxBytes, maxLength, deadline, ticket] {
        FetchX11Selection(which, maxBytes, deadline, [&](const QString& text) {
            const std::lock_guard lock(courier->mutex);
            if (courier->receiver != nullptr) {
                QMetaObject::invokeMethod(
                    courier->receiver,
                    [receiver = courier->receiver, ticket, fitted = FirstCharacters(text, maxLength)] {
                        receiver->Deliver(ticket, fitted);
                    },
                    Qt::QueuedConnection);
            }
        });
    }).detach();
}
#endif

void SelectionFetch::Deliver(std::uint64_t ticket, const QString& text) {
    if (ticket == ticket_ && !text.isEmpty()) {
        arrived_(text);
    }
}

} // namespace window
