// SPDX-License-Identifier: MIT
// Reading another program's text from a pipe: what the writer does decides what the paste gets, and no writer
// keeps the reader past its deadline.
#include "window/pastes/offered_text.h"

#include <array>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Each test plays the other program at a pipe's write end, while Read hands the read end to
// window::ReadOfferedText with a deadline counted from the call. Closing the write end is what
// marks the text as complete, so the tests differ in when, or whether, they call CloseWriter. The
// destructor closes that end if a test left it open.
struct Pipe {
    std::array<int, 2> ends{-1, -1};
    Pipe() { EXPECT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0); }
    ~Pipe() {
        if (ends[1] >= 0) {
            ::close(ends[1]);
        }
    }
    void Write(const std::string& bytes) const {
        EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void CloseWriter() {
        ::close(ends[1]);
        // Keeps the destructor from closing the same number again, when it might already belong to
        // another file.
        ends[1] = -1;
    }
};

std::optional<std::string> Read(Pipe& pipe, std::size_t maxBytes, std::chrono::milliseconds wait = 200ms) {
    return window::ReadOfferedText(pipe.ends[0], maxBytes, std::chrono::steady_clock::now() + wait);
}

TEST(OfferedText, IsWhatTheWriterWroteOnceItClosesItsEnd) {
    Pipe pipe;
    pipe.Write("540");
    pipe.CloseWriter();
    EXPECT_EQ(Read(pipe, 100), "540");
}

TEST(OfferedText, StopsAtTheCapWithoutWaitingForTheRest) {
    Pipe pipe;
    // Fits in a Linux pipe's default 64 KiB buffer, so the write returns though nobody reads yet.
    pipe.Write(std::string(5000, '7')); // and the writer keeps its end open
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Read(pipe, 4096, 5s), std::string(4096, '7'));
    // Waiting for the end of the text would take the full 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST(OfferedText, IsNothingFromAWriterThatNeverEnds) {
    for (const std::string sent : {"", "54"}) { // silent, or a start and then silence
        Pipe pipe;
        pipe.Write(sent);
        const auto started = std::chrono::steady_clock::now();
        // The "54" is dropped, not returned as if it were whole.
        EXPECT_EQ(Read(pipe, 100), std::nullopt) << "after " << sent.size() << " bytes";
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 2s);
    }
}

TEST(OfferedText, ComesAsItIsWrittenWithinTheDeadline) {
    Pipe pipe;
    std::thread writer([&] {
        for (const char* piece : {"1", "2", "3"}) {
            std::this_thread::sleep_for(20ms);
            pipe.Write(piece);
        }
        pipe.CloseWriter();
    });
    EXPECT_EQ(Read(pipe, 100, 5s), "123");
    // The thread uses pipe by reference, so it must finish before pipe is destroyed.
    writer.join();
}

TEST(OfferedText, IsAnEmptyTextWhenTheWriterClosesAtOnce) {
    Pipe pipe;
    pipe.CloseWriter();
    EXPECT_EQ(Read(pipe, 100), "");
}

} // namespace
