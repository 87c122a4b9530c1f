// SPDX-License-Identifier: MIT
#include "window/pastes/x11_selection.h"

#include "window/platform/readable_by.h"

#include <QString>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace window {
namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Owned<T> Own(T* pointer) {
    return Owned<T>(pointer, &std::free);
}

constexpr xcb_atom_t kNone = XCB_ATOM_NONE;
constexpr xcb_atom_t kPrimary = XCB_ATOM_PRIMARY;
constexpr xcb_atom_t kString = XCB_ATOM_STRING;

// One request's worth of the selection's transfer, on a connection and a window made for it.
class Transfer {
public:
    Transfer(std::size_t maxBytes, Clock::time_point deadline) : maxBytes_(maxBytes), deadline_(deadline) {}
    ~Transfer() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool Open();
    std::optional<QString> Text(xcb_atom_t selection);
    // Takes the pieces the owner still sends, each within kLongestPieceWait of the last, and drops them, up to
    // kLongestDrop and kMostDropped in all.
    void DropTheRest();
    xcb_atom_t Atom(const char* name);

private:
    // The forms the owner says it offers the selection in; nothing if it does not say in time.
    std::optional<std::vector<xcb_atom_t>> Targets(xcb_atom_t selection);
    // The selection in the form asked for. Bytes of another type (a picture handed over whatever was asked) are
    // no text, and come to nothing.
    std::optional<std::string> Convert(xcb_atom_t selection, xcb_atom_t target);
    // Sends the request, and waits for the owner's notice of its answer, until the deadline: whether an answer
    // was written.
    bool Request(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property);
    std::optional<std::string> TakeIncrements(xcb_atom_t target);
    // Waits for the owner's next piece, until the deadline.
    bool AwaitPiece();
    // The property's bytes up to the room that is left, deleted afterwards; nothing if it is not text.
    std::optional<std::string> TakeProperty(xcb_atom_t* type);
    Owned<xcb_generic_event_t> NextEvent();

    std::size_t maxBytes_;
    Clock::time_point deadline_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t property_ = 0;
    xcb_atom_t targetsProperty_ = 0; // apart, so that a late list of forms overwrites no text
    std::string taken_;
    bool incrementsLeft_ = false;
};

constexpr std::chrono::seconds kLongestPieceWait{2};
// What is dropped of a text past the room is bounded as a whole too, in time and in bytes, so that an owner that
// never stops sending holds the paste's thread and connection no longer than a huge text takes; one that is left
// mid-way then gives up on its own.
constexpr std::chrono::seconds kLongestDrop{30};
constexpr std::uint64_t kMostDropped = std::uint64_t{256} * 1024 * 1024;
// An owner that does not list its forms soon is asked for the usual ones all the same, in the time that is left.
constexpr std::chrono::milliseconds kLongestTargetsWait{250};

bool Transfer::Open() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber); // the display the window is on
    if (xcb_connection_has_error(connection_) != 0) {
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return false;
    }
    window_ = xcb_generate_id(connection_);
    const std::array<std::uint32_t, 1> events{XCB_EVENT_MASK_PROPERTY_CHANGE}; // where increments are announced
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, events.data());
    property_ = Atom("MIREBOLT_PASTE");
    targetsProperty_ = Atom("MIREBOLT_PASTE_TARGETS");
    return property_ != kNone && targetsProperty_ != kNone;
}

// Answered by the X server itself, never by the selection's owner.
xcb_atom_t Transfer::Atom(const char* name) {
    const auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : kNone;
}

// An event, or nothing once the deadline has passed or the connection has broken.
Owned<xcb_generic_event_t> Transfer::NextEvent() {
    for (;;) {
        if (auto event = Own(xcb_poll_for_event(connection_))) {
            return event;
        }
        if (xcb_connection_has_error(connection_) != 0 ||
            !ReadableBy(xcb_get_file_descriptor(connection_), deadline_)) {
            return Own<xcb_generic_event_t>(nullptr);
        }
    }
}

std::optional<std::string> Transfer::TakeProperty(xcb_atom_t* type) {
    const std::size_t room = maxBytes_ - taken_.size();
    const auto reply =
        Own(xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                    static_cast<std::uint32_t>((room + 3) / 4)),
                                   nullptr));
    xcb_delete_property(connection_, window_, property_);
    xcb_flush(connection_);
    if (!reply || reply->format != 8) {
        *type = reply ? reply->type : kNone;
        return std::nullopt;
    }
    *type = reply->type;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    return std::string(bytes, std::min(length, room));
}

bool Transfer::AwaitPiece() {
    for (;;) {
        const auto event = NextEvent();
        if (!event) {
            return false;
        }
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notice->atom == property_ && notice->state == XCB_PROPERTY_NEW_VALUE) {
                return true;
            }
        }
    }
}

// The owner writes the text piece by piece, each once the last one has been taken, and an empty piece last.
// Once the room is full, what is left is for DropTheRest.
std::optional<std::string> Transfer::TakeIncrements(xcb_atom_t target) {
    while (taken_.size() < maxBytes_) {
        if (!AwaitPiece()) {
            return std::nullopt;
        }
        xcb_atom_t type = kNone;
        const std::optional<std::string> piece = TakeProperty(&type);
        if (!piece.has_value() || type != target) {
            return std::nullopt;
        }
        if (piece->empty()) {
            return taken_;
        }
        taken_ += *piece;
    }
    incrementsLeft_ = true;
    return taken_;
}

bool Transfer::Request(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property) {
    xcb_convert_selection(connection_, window_, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    for (;;) {
        const auto event = NextEvent();
        if (!event) {
            return false;
        }
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        const auto* notice = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        if (notice->requestor == window_ && notice->selection == selection && notice->target == target) {
            return notice->property != kNone; // none: not in this form
        }
    }
}

std::optional<std::vector<xcb_atom_t>> Transfer::Targets(xcb_atom_t selection) {
    const Clock::time_point deadline = deadline_;
    deadline_ = std::min(deadline, Clock::now() + kLongestTargetsWait);
    const bool answered = Request(selection, Atom("TARGETS"), targetsProperty_);
    deadline_ = deadline;
    if (!answered) {
        return std::nullopt;
    }
    const auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 1, window_, targetsProperty_, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32) {
        return std::nullopt;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return std::vector<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<std::string> Transfer::Convert(xcb_atom_t selection, xcb_atom_t target) {
    if (!Request(selection, target, property_)) {
        return std::nullopt;
    }
    xcb_atom_t type = kNone;
    std::optional<std::string> bytes = TakeProperty(&type);
    if (type == Atom("INCR")) {
        return TakeIncrements(target); // the deletion above asked for the first piece
    }
    return type == target ? bytes : std::nullopt;
}

// Asked in the owner's own forms where it lists them: an owner may leave a request for any other unanswered.
std::optional<QString> Transfer::Text(xcb_atom_t selection) {
    const std::optional<std::vector<xcb_atom_t>> offered = Targets(selection);
    const auto offers = [&offered](xcb_atom_t form) {
        return !offered.has_value() || std::find(offered->begin(), offered->end(), form) != offered->end();
    };
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    if (offers(utf8)) {
        if (const auto text = Convert(selection, utf8)) {
            return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
        }
    }
    if (offers(kString) && Clock::now() < deadline_) {
        if (const auto latin1 = Convert(selection, kString)) {
            return QString::fromLatin1(latin1->data(), static_cast<qsizetype>(latin1->size()));
        }
    }
    return std::nullopt;
}

void Transfer::DropTheRest() {
    if (!incrementsLeft_) {
        return;
    }
    const Clock::time_point dropEnds = Clock::now() + kLongestDrop;
    for (std::uint64_t dropped = 0; dropped < kMostDropped;) {
        deadline_ = std::min(Clock::now() + kLongestPieceWait, dropEnds);
        if (!AwaitPiece()) {
            return;
        }
        const auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr));
        if (!reply || reply->bytes_after == 0) {
            return; // the empty last piece, or a broken connection
        }
        dropped += reply->bytes_after;
        xcb_delete_property(connection_, window_, property_);
        xcb_flush(connection_);
    }
}

// Calls `arrived` with the text, or its first maxBytes bytes, if it came in time. Of a text sent in increments, what
// is left past maxBytes is then taken and dropped, for as long as the owner goes on sending: many owners serve one
// program at a time, and one left waiting mid-way would answer nobody else.
void FetchX11Selection(Selection which, std::size_t maxBytes, Clock::time_point deadline,
                       const std::function<void(const QString&)>& arrived) {
    Transfer transfer(maxBytes, deadline);
    if (!transfer.Open()) {
        return;
    }
    const xcb_atom_t selection = which == Selection::Primary ? kPrimary : transfer.Atom("CLIPBOARD");
    if (const std::optional<QString> text = transfer.Text(selection)) {
        arrived(*text);
        transfer.DropTheRest();
    }
}

class X11Source : public OwnerSource {
public:
    Work Fetch(Selection which, std::size_t maxBytes, Clock::time_point deadline) override {
        return [which, maxBytes, deadline](const Deliver& deliver) {
            FetchX11Selection(which, maxBytes, deadline, [&deliver](const QString& text) { deliver({text}); });
        };
    }
};

} // namespace

std::unique_ptr<OwnerSource> MakeX11Source() {
    return std::make_unique<X11Source>();
}

} // namespace window
