// SPDX-License-Identifier: MIT
#include "window/pastes/wayland_source.h"

#include "window/pastes/offered_text.h"

#include <unistd.h>
#include <utility>

namespace window {
namespace {

// The read end of the owner's pipe, closed unless a read took it.
class PipeEnd {
public:
    explicit PipeEnd(int fd) : fd_(fd) {}
    ~PipeEnd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;

    int Take() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

class WaylandSource : public OwnerSource {
public:
    WaylandSource(const wayland::Module& module, void* selections) : module_(module), selections_(selections) {}
    ~WaylandSource() override { module_.closeSelections(selections_); }
    WaylandSource(const WaylandSource&) = delete;
    WaylandSource& operator=(const WaylandSource&) = delete;

    Work Fetch(Selection which, std::size_t maxBytes, std::chrono::steady_clock::time_point deadline) override {
        const int fd = module_.receive(selections_, which == Selection::Primary);
        if (fd < 0) {
            return {}; // no text on offer
        }
        const bool toolkitOnly = module_.servesOnlyTheToolkit(selections_);
        return [pipe = std::make_shared<PipeEnd>(fd), maxBytes, deadline, toolkitOnly](const Deliver& deliver) {
            const auto text = ReadOfferedText(pipe->Take(), maxBytes, deadline);
            if (text && text->empty() && toolkitOnly) {
                // Weston closed the pipe: the toolkit's clipboard reads the text instead, on the window's thread,
                // and waits as it does. Elsewhere an empty pipe is the owner's answer.
                deliver({QString(), true});
            } else if (text) {
                deliver({QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()))});
            }
        };
    }

private:
    const wayland::Module& module_;
    void* selections_;
};

} // namespace

std::unique_ptr<OwnerSource> MakeWaylandSource(const wayland::Module& module, void* selections) {
    return std::make_unique<WaylandSource>(module, selections);
}

} // namespace window
