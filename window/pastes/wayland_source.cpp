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
    explicit WaylandSource(std::unique_ptr<WaylandSelections> selections) : selections_(std::move(selections)) {}

    Work Fetch(Selection which, std::size_t maxBytes, std::chrono::steady_clock::time_point deadline) override {
        const int fd = selections_->Receive(which);
        if (fd < 0) {
            return {}; // no text on offer
        }
        const bool toolkitOnly = selections_->ServesOnlyTheToolkit();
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
    std::unique_ptr<WaylandSelections> selections_;
};

} // namespace

std::unique_ptr<OwnerSource> MakeWaylandSource(std::unique_ptr<WaylandSelections> selections) {
    return std::make_unique<WaylandSource>(std::move(selections));
}

} // namespace window
