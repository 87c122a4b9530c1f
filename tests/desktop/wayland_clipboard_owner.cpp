// SPDX-License-Identifier: MIT
// Another program that takes the Wayland clipboard and answers the ones who ask for it badly, or not at all:
//
//     wayland_clipboard_owner text TEXT      writes TEXT
//     wayland_clipboard_owner silent         never writes, and keeps the pipe open
//     wayland_clipboard_owner huge BYTES     writes BYTES of digits, as fast as the reader takes them
//     wayland_clipboard_owner shut-MODE ...  closes the first asker's pipe at once, then answers as MODE
//
// It offers text/plain;charset=utf-8 and text/plain, or what a first `--offers TYPE,TYPE...` lists, in that order.
//
// Where the compositor offers data control (sway does), it takes the clipboard through that. Elsewhere only a
// program with the keyboard may take it, so it shows a small window, takes the clipboard when the window gets the
// keyboard, and closes the window again, which gives the keyboard back. It prints "ready" once it holds the
// clipboard, "for TYPE" and "asked" at each request for the text, "sent N" each time the bytes it has sent in all
// grow to N, and "gone" when an asker closes its end before the text is all written.
#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {

// A reader whose pipe stays open after its request, in the modes that do not answer at once. The
// descriptor is the writing end, already set not to block, and belongs to this entry until Serve
// closes it.
struct Asker {
    int fd;
    std::size_t left; // for "huge"
};

// Everything the callbacks share. The listeners are given its address as their data, so it must
// stay in one place from the first add_listener until the program ends; main keeps it on its stack
// throughout. The pointers to globals stay null when the compositor does not announce them, which
// is how main chooses between data control and a window.
struct Owner {
    std::string mode;
    std::vector<std::string> offers{"text/plain;charset=utf-8", "text/plain"};
    // True only until the first request, which clears it.
    bool shutFirst = false;
    std::string text;
    std::size_t hugeBytes = 0;
    // Counts over all askers and is never reset: two that each take 100000 bytes bring it to
    // 200000.
    std::size_t sent = 0;
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* manager = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* shellSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_data_source* source = nullptr;
    zwlr_data_control_manager_v1* control = nullptr;
    // Set once the window path has begun to take the clipboard, so that a second keyboard enter
    // does nothing.
    bool holding = false;
    std::vector<Asker> askers;
};

// Flushes each line, because output to a pipe is held back in a buffer and a program waiting for
// "ready" would not see it.
void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Runs once for each global the compositor announces, during the roundtrip in main. Everything is
// bound at version 1, so events that later versions added do not arrive.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto& owner = *static_cast<Owner*>(data);
    // As a view, the name is compared by its characters; two plain char pointers would be compared
    // by address.
    const std::string_view offered(interface);
    if (offered == wl_compositor_interface.name) {
        owner.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (offered == wl_shm_interface.name) {
        owner.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (offered == wl_seat_interface.name && owner.seat == nullptr) {
        // Keeps the first seat when there are several.
        owner.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (offered == wl_data_device_manager_interface.name) {
        owner.manager = static_cast<wl_data_device_manager*>(
            wl_registry_bind(registry, name, &wl_data_device_manager_interface, 1));
    } else if (offered == zwlr_data_control_manager_v1_interface.name) {
        // Version 1 matters here: the primary_selection event came with version 2, and
        // kControlDevice sets no handler for it.
        owner.control = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    } else if (offered == xdg_wm_base_interface.name) {
        owner.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    }
}

// The empty handler is needed, as libwayland aborts when an event arrives for a null one. The same
// holds for the empty handlers in the listeners below.
constexpr wl_registry_listener kRegistry{.global = OnGlobal,
                                         .global_remove = [](void*, wl_registry*, std::uint32_t) {}};

// A compositor may treat a window that leaves pings unanswered as hung.
constexpr xdg_wm_base_listener kShell{
    .ping = [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};

// Both kinds of source end up here. The type is only printed: the same bytes go out whichever one
// is asked for. The descriptor is this program's to close, and the reader sees the end of the text
// only once that happens.
void Asked(Owner& owner, const char* type, int fd) {
    Say(("for " + std::string(type)).c_str());
    Say("asked");
    if (owner.shutFirst) {
        // Cleared before returning, so with "shut-text hello" the first asker reads nothing and
        // the second reads hello.
        owner.shutFirst = false;
        ::close(fd);
        return;
    }
    if (owner.mode == "text") {
        // With SIGPIPE ignored in main, writing to a reader that has gone returns an error here
        // and does not end the program.
        if (::write(fd, owner.text.data(), owner.text.size()) < 0) {
            Say("gone");
        }
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    // The descriptor was made non-blocking just before, so that one slow reader cannot stop Serve
    // in a write.
    owner.askers.push_back({fd, owner.hugeBytes});
}

constexpr wl_data_source_listener kSource{
    .target = [](void*, wl_data_source*, const char*) {},
    .send = [](void* data, wl_data_source*, const char* type, int fd) { Asked(*static_cast<Owner*>(data), type, fd); },
    .cancelled = [](void*, wl_data_source*) { std::exit(0); }, // another program took the clipboard
    .dnd_drop_performed = [](void*, wl_data_source*) {},
    .dnd_finished = [](void*, wl_data_source*) {},
    .action = [](void*, wl_data_source*, std::uint32_t) {},
};

// Losing the clipboard ends the process at once, and the system then closes any asker's pipe that
// is still open.
constexpr zwlr_data_control_source_v1_listener kControlSource{
    .send = [](void* data, zwlr_data_control_source_v1*, const char* type,
               int fd) { Asked(*static_cast<Owner*>(data), type, fd); },
    .cancelled = [](void*, zwlr_data_control_source_v1*) { std::exit(0); },
};

// Each new selection is announced with an offer object, which is destroyed at once because this
// program never reads the clipboard. The selection handler must therefore leave its offer alone.
constexpr zwlr_data_control_device_v1_listener kControlDevice{
    .data_offer = [](void*, zwlr_data_control_device_v1*,
                     zwlr_data_control_offer_v1* offer) { zwlr_data_control_offer_v1_destroy(offer); },
    .selection = [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
    .finished = [](void*, zwlr_data_control_device_v1*) { std::exit(0); },
};

// Needs neither a window nor an input serial, unlike TakeClipboard.
void TakeClipboardByControl(Owner& owner) {
    zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(owner.control, owner.seat);
    zwlr_data_control_device_v1_add_listener(device, &kControlDevice, &owner);
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(owner.control);
    zwlr_data_control_source_v1_add_listener(source, &kControlSource, &owner);
    // The types must be listed before set_selection; the protocol makes a later offer an error.
    for (const std::string& type : owner.offers) {
        zwlr_data_control_source_v1_offer(source, type.c_str());
    }
    zwlr_data_control_device_v1_set_selection(device, source);
    // Requests wait in a buffer until sent. The roundtrip makes sure the compositor has handled
    // them before "ready" tells others they may ask.
    wl_display_roundtrip(owner.display);
    Say("ready");
}

// The window is no more than a grey square: it is there for the keyboard.
wl_buffer* SquareBuffer(wl_shm* shm) {
    constexpr int kSide = 32;
    // Four bytes a pixel: 32 * 32 * 4 = 4096.
    constexpr int kBytes = kSide * kSide * 4;
    const int fd = ::memfd_create("owner", MFD_CLOEXEC);
    // A new memfd is empty, and touching mapped memory past its end would raise SIGBUS, so it gets
    // its size first.
    if (fd < 0 || ::ftruncate(fd, kBytes) != 0) {
        std::exit(1);
    }
    void* pixels = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // Every byte is 0x80, so red, green and blue are equal, which makes the grey.
    std::memset(pixels, 0x80, kBytes);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, kBytes);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSide, kSide, kSide * 4, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, so the pool and the descriptor can go now.
    wl_shm_pool_destroy(pool);
    ::close(fd);
    return buffer;
}

// Called when the keyboard enters the window. The serial of that event is what lets an ordinary
// program set the selection.
void TakeClipboard(Owner& owner, std::uint32_t serial) {
    if (owner.holding) {
        return;
    }
    // Set before anything else, because the roundtrips below dispatch events and could bring
    // another enter in here.
    owner.holding = true;
    wl_data_device* device = wl_data_device_manager_get_data_device(owner.manager, owner.seat);
    owner.source = wl_data_device_manager_create_data_source(owner.manager);
    wl_data_source_add_listener(owner.source, &kSource, &owner);
    for (const std::string& type : owner.offers) {
        wl_data_source_offer(owner.source, type.c_str());
    }
    wl_data_device_set_selection(device, owner.source, serial);
    // The selection must be handled while the window still has the keyboard, hence a roundtrip
    // before the window goes.
    wl_display_roundtrip(owner.display);
    // The keyboard goes back to the window that had it.
    xdg_toplevel_destroy(owner.toplevel);
    // The protocol fixes this order: the toplevel goes first, then its xdg_surface, then the
    // wl_surface beneath.
    xdg_surface_destroy(owner.shellSurface);
    wl_surface_destroy(owner.surface);
    // The compositor has processed the window's removal by the time "ready" is printed.
    wl_display_roundtrip(owner.display);
    Say("ready");
}

// Only enter does real work. The keymap comes as an open descriptor that the receiver must close
// even when it does not read it.
constexpr wl_keyboard_listener kKeyboard{
    .keymap = [](void*, wl_keyboard*, std::uint32_t, int fd, std::uint32_t) { ::close(fd); },
    .enter = [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface*,
                wl_array*) { TakeClipboard(*static_cast<Owner*>(data), serial); },
    .leave = [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    .key = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// The window appears only once a buffer is committed, and a buffer may not be attached before the
// first configure is acknowledged. The keyboard can enter only after this.
constexpr xdg_surface_listener kShellSurface{.configure = [](void* data, xdg_surface* surface, std::uint32_t serial) {
    auto& owner = *static_cast<Owner*>(data);
    xdg_surface_ack_configure(surface, serial);
    wl_surface_attach(owner.surface, SquareBuffer(owner.shm), 0, 0);
    wl_surface_commit(owner.surface);
}};

// Proposed sizes are ignored, so the square stays 32 by 32, and a request to close is ignored too,
// since TakeClipboard removes the window.
constexpr xdg_toplevel_listener kToplevel{
    .configure = [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    .close = [](void*, xdg_toplevel*) {},
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

void ShowWindow(Owner& owner) {
    owner.surface = wl_compositor_create_surface(owner.compositor);
    owner.shellSurface = xdg_wm_base_get_xdg_surface(owner.shell, owner.surface);
    xdg_surface_add_listener(owner.shellSurface, &kShellSurface, &owner);
    owner.toplevel = xdg_surface_get_toplevel(owner.shellSurface);
    xdg_toplevel_add_listener(owner.toplevel, &kToplevel, &owner);
    xdg_toplevel_set_title(owner.toplevel, "another program");
    // This commit has no buffer. It asks for the first configure, and kShellSurface then draws the
    // square.
    wl_surface_commit(owner.surface);
}

// Writes the next piece to an asker of "huge"; false once the asker is done with.
bool Feed(Owner& owner, Asker& asker) {
    static const std::string piece(65536, '7');
    // The last piece is cut to what is left: for 100000 bytes, at most 65536 and then 34464.
    const std::size_t size = std::min(piece.size(), asker.left);
    const ssize_t written = ::write(asker.fd, piece.data(), size);
    if (written < 0) {
        // The pipe is full for now, so the asker is kept and tried again at the next poll.
        if (errno == EAGAIN) {
            return true;
        }
        Say("gone");
        return false;
    }
    // A write may take only part of the piece, so the count goes by what was written.
    asker.left -= static_cast<std::size_t>(written);
    owner.sent += static_cast<std::size_t>(written);
    std::printf("sent %zu\n", owner.sent);
    std::fflush(stdout);
    // At zero the asker is dropped, and closing its pipe tells the reader the text is complete.
    return asker.left > 0;
}

// One thread waits on the display and the askers' pipes together. It returns only when the
// connection fails; losing the clipboard exits from the listeners instead.
void Serve(Owner& owner) {
    for (;;) {
        // Fails while events are still queued, so they are dispatched first; otherwise poll could
        // sleep with work already waiting.
        while (wl_display_prepare_read(owner.display) != 0) {
            wl_display_dispatch_pending(owner.display);
        }
        // Sends buffered requests, such as a pong, before the wait, which has no time limit.
        wl_display_flush(owner.display);
        std::vector<pollfd> waits{{wl_display_get_fd(owner.display), POLLIN, 0}};
        for (const Asker& asker : owner.askers) {
            // A silent owner only watches for the asker to hang up; a huge one writes whenever there is room.
            waits.push_back({asker.fd, static_cast<short>(owner.mode == "huge" ? POLLOUT : 0), 0});
        }
        ::poll(waits.data(), waits.size(), -1);
        // A successful prepare_read must be followed by exactly one read or cancel.
        if ((waits[0].revents & POLLIN) != 0) {
            wl_display_read_events(owner.display);
        } else {
            wl_display_cancel_read(owner.display);
        }
        if (wl_display_dispatch_pending(owner.display) < 0) {
            return;
        }
        std::vector<Asker> still;
        for (std::size_t i = 0; i < owner.askers.size(); ++i) {
            Asker& asker = owner.askers[i];
            const short events = waits[i + 1].revents;
            bool keep = true;
            // Poll reports errors and hang-ups even when no events were asked for, which is how a
            // silent owner notices. For "huge" an error goes on to Feed, whose write fails and
            // says "gone" there.
            if ((events & (POLLERR | POLLHUP)) != 0 && owner.mode != "huge") {
                Say("gone");
                keep = false;
            } else if ((events & (POLLOUT | POLLERR)) != 0) {
                keep = Feed(owner, asker);
            }
            if (keep) {
                still.push_back(asker);
            } else {
                ::close(asker.fd);
            }
        }
        owner.askers = std::move(still);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Without this, writing to a pipe whose reader has closed would kill the program before it
    // could say "gone".
    std::signal(SIGPIPE, SIG_IGN);
    Owner owner;
    if (argc > 2 && std::string_view(argv[1]) == "--offers") {
        owner.offers.clear();
        std::string_view types = argv[2];
        // Each turn takes the type before the next comma and drops both. For "a,b" the loop adds a
        // and leaves b, which is added after it; a list without a comma skips the loop.
        for (std::size_t comma; (comma = types.find(',')) != std::string_view::npos; types.remove_prefix(comma + 1)) {
            owner.offers.emplace_back(types.substr(0, comma));
        }
        owner.offers.emplace_back(types);
        // Steps over the option and its list, so that the mode is argv[1] either way.
        argc -= 2;
        argv += 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--offers TYPE,...] [shut-](text TEXT | silent | huge BYTES)\n", argv[0]);
        return 2;
    }
    owner.mode = argv[1];
    owner.shutFirst = owner.mode.starts_with("shut-");
    if (owner.shutFirst) {
        // Drops the five characters of "shut-", leaving a plain mode for the comparisons
        // elsewhere.
        owner.mode.erase(0, 5);
    }
    // The one argument is read both ways, and the mode decides which is used. A text that is no
    // number simply gives 0 bytes.
    if (argc > 2) {
        owner.text = argv[2];
        owner.hugeBytes = std::strtoull(argv[2], nullptr, 10);
    }
    owner.display = wl_display_connect(nullptr);
    if (owner.display == nullptr) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(owner.display), &kRegistry, &owner);
    // The globals are announced during this roundtrip, so the pointers can be tested only after
    // it.
    wl_display_roundtrip(owner.display);
    if (owner.control != nullptr && owner.seat != nullptr) {
        TakeClipboardByControl(owner);
        Serve(owner);
        return 0;
    }
    if (owner.compositor == nullptr || owner.shm == nullptr || owner.seat == nullptr || owner.manager == nullptr ||
        owner.shell == nullptr) {
        std::fprintf(stderr, "the compositor lacks what a clipboard owner needs\n");
        return 1;
    }
    xdg_wm_base_add_listener(owner.shell, &kShell, &owner);
    // Listens before the window is shown, so that the first enter is not missed.
    wl_keyboard_add_listener(wl_seat_get_keyboard(owner.seat), &kKeyboard, &owner);
    ShowWindow(owner);
    Serve(owner);
    return 0;
}
