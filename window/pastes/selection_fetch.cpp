// SPDX-License-Identifier: MIT
#include "window/pastes/selection_fetch.h"

#include "window/pastes/first_units.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace window {
namespace {

QClipboard::Mode ModeOf(Selection which) {
    return which == Selection::Primary ? QClipboard::Selection : QClipboard::Clipboard;
}

// The clipboard's text as the toolkit reads it from its owner, in its first form of UTF-8 text alone: each form the
// toolkit reads keeps the window waiting on a silent owner for a second.
QString ReadByTheToolkit(QClipboard::Mode mode) {
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(mode);
    if (offered == nullptr) {
        return {};
    }
    const QStringList forms = offered->formats();
    for (const QString& form : {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
        if (forms.contains(form)) {
            return QString::fromUtf8(offered->data(form));
        }
    }
    return {};
}

} // namespace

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

    void PostFetched(std::uint64_t ticket, Selection which, qsizetype maxLength, const OwnerSource::Fetched& fetched) {
        if (fetched.askTheToolkit) {
            // Only the toolkit's clipboard reaches this owner (on Weston): it waits on the window's thread.
            Post([=](SelectionFetch& fetch) {
                fetch.Deliver(ticket, FirstUnits(ReadByTheToolkit(ModeOf(which)), maxLength));
            });
        } else {
            Post([ticket, fitted = FirstUnits(fetched.text, maxLength)](SelectionFetch& fetch) {
                fetch.Deliver(ticket, fitted);
            });
        }
    }
};

SelectionFetch::SelectionFetch(QObject* parent) : SelectionFetch(parent, OpenOwnerSource()) {}

SelectionFetch::SelectionFetch(QObject* parent, std::unique_ptr<OwnerSource> owners)
    : QObject(parent), courier_(std::make_shared<Courier>()), owners_(std::move(owners)) {
    courier_->receiver = this;
}

SelectionFetch::~SelectionFetch() {
    const std::lock_guard lock(courier_->mutex);
    courier_->receiver = nullptr;
}

void SelectionFetch::Fetch(Selection which, qsizetype maxLength, std::function<void(const QString&)> arrived) {
    arrived_ = std::move(arrived);
    const std::uint64_t ticket = ++ticket_;
    const QClipboard::Mode mode = ModeOf(which);
    // The window's own text is at hand; another program's may be long in coming.
    const bool ownText = mode == QClipboard::Selection ? QGuiApplication::clipboard()->ownsSelection()
                                                       : QGuiApplication::clipboard()->ownsClipboard();
    if (ownText || owners_ == nullptr) {
        DeliverFromToolkit(ticket, which, maxLength);
    } else {
        FetchFromOwner(which, maxLength, ticket);
    }
}

// On a thread of its own, which hands back what came through the courier.
void SelectionFetch::FetchFromOwner(Selection which, qsizetype maxLength, std::uint64_t ticket) {
    // A character takes at most four bytes of UTF-8, so this many bytes always hold maxLength characters.
    const auto maxBytes = static_cast<std::size_t>(maxLength) * 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestWaitMs);
    OwnerSource::Work work = owners_->Fetch(which, maxBytes, deadline);
    if (!work) {
        return; // the selection holds no text
    }
    try {
        std::thread([courier = courier_, work = std::move(work), which, maxLength, ticket] {
            work([&](const OwnerSource::Fetched& fetched) { courier->PostFetched(ticket, which, maxLength, fetched); });
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had (the system's limit on them reached): the paste pastes nothing.
    }
}

void SelectionFetch::Deliver(std::uint64_t ticket, const QString& text) {
    if (ticket == ticket_ && !text.isEmpty()) {
        arrived_(text);
    }
}

void SelectionFetch::DeliverFromToolkit(std::uint64_t ticket, Selection which, qsizetype maxLength) {
    const QClipboard::Mode mode = ModeOf(which);
    Deliver(ticket, FirstUnits(QGuiApplication::clipboard()->text(mode), maxLength));
}

} // namespace window
