// SPDX-License-Identifier: MIT
#include "window/pastes/selection_fetch.h"

#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// When the owner's text may come, and whether the paste's thread has handed it on.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool handedOn = false;

    void Open() {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void AwaitHandedOn() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return handedOn; });
    }
};

// An owner that sends its text once the gate opens, as a slow owner does while the paste waits on its thread.
class HeldOwner : public window::OwnerSource {
public:
    explicit HeldOwner(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}

    Work Fetch(window::Selection, std::size_t, std::chrono::steady_clock::time_point) override {
        return [gate = gate_](const Deliver& deliver) {
            {
                std::unique_lock lock(gate->mutex);
                gate->changed.wait(lock, [&gate] { return gate->open; });
            }
            deliver({QStringLiteral("54")});
            const std::lock_guard lock(gate->mutex);
            gate->handedOn = true;
            gate->changed.notify_all();
        };
    }

private:
    std::shared_ptr<Gate> gate_;
};

} // namespace

class SelectionFetchTest : public QObject {
    Q_OBJECT

private slots:
    void textArrivesOnTheWindowsThread() {
        auto gate = std::make_shared<Gate>();
        window::SelectionFetch fetch(nullptr, std::make_unique<HeldOwner>(gate));
        QString arrived;
        fetch.Fetch(window::Selection::Clipboard, 10, [&arrived](const QString& text) { arrived = text; });
        gate->Open();
        QTRY_COMPARE(arrived, QString("54"));
    }

    // The window goes while a paste waits on its owner, as when the player ends the program: the text that comes
    // afterwards finds nobody to hand it to.
    void textAfterTheFetcherWentLandsNowhere() {
        auto gate = std::make_shared<Gate>();
        bool arrived = false;
        {
            window::SelectionFetch fetch(nullptr, std::make_unique<HeldOwner>(gate));
            fetch.Fetch(window::Selection::Clipboard, 10, [&arrived](const QString&) { arrived = true; });
        }
        gate->Open();
        gate->AwaitHandedOn();
        QCoreApplication::processEvents(); // whatever the thread posted
        QVERIFY(!arrived);
    }
};

QTEST_MAIN(SelectionFetchTest)
#include "selection_fetch_test.moc"
