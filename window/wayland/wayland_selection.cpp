// SPDX-License-Identifier: MIT
#include "window/wayland/wayland_selection.h"

#include "window/wayland/wayland_queue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <primary-selection-unstable-v1-client-protocol.h> // generated from wayland-protocols
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace window {
namespace {

// The types of text a paste takes, best first. Wayland programs write text as UTF-8 under each of them; the last is
// what X programs offer through Xwayland.
constexpr std::array<std::string_view, 3> kTextTypes{"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"};

// The offers of one selection as the compositor introduces them, each with the types it is offered in, and which
// of them holds the selection now. Each offer is the compositor's until it is destroyed here.
class Offers {
public:
    using Destroy = void (*)(void* offer);
    using Receive = void (*)(void* offer, const char* type, int fd);

    Offers(Destroy destroy, Receive receive) : destroy_(destroy), receive_(receive) {}

    void Introduce(void* offer) { types_.try_emplace(offer); }
    void AddType(void* offer, const char* type) { types_[offer].emplace_back(type); }

    // The selection now is `offer`, or empty; the offer that held it before is done with.
    void Hold(void* offer) {
        if (offer != held_) {
            Drop(held_);
            held_ = offer;
        }
    }

    void Drop(void* offer) {
        if (offer != nullptr && types_.erase(offer) > 0) {
            destroy_(offer);
        }
    }

    void DropAll() {
        for (const auto& [offer, types] : types_) {
            destroy_(offer);
        }
        types_.clear();
        held_ = nullptr;
    }

    // Asks the selection's owner for its text, written into fd, in the best type of text it offers.
    bool ReceiveText(int fd) const {
        const auto held = types_.find(held_);
        if (held == types_.end()) {
            return false;
        }
        for (const std::string_view wanted : kTextTypes) {
            for (const std::string& type : held->second) {
                if (type == wanted) {
                    receive_(held_, type.c_str(), fd);
                    return true;
                }
            }
        }
        return false;
    }

private:
    Destroy destroy_;
    Receive receive_;
    std::map<void*, std::vector<std::string>> types_;
    void* held_ = nullptr;
};

void DestroyDataOffer(void* offer) {
    wl_data_offer_destroy(static_cast<wl_data_offer*>(offer));
}
void ReceiveDataOffer(void* offer, const char* type, int fd) {
    wl_data_offer_receive(static_cast<wl_data_offer*>(offer), type, fd);
}
void DestroyPrimaryOffer(void* offer) {
    zwp_primary_selection_offer_v1_destroy(static_cast<zwp_primary_selection_offer_v1*>(offer));
}
void ReceivePrimaryOffer(void* offer, const char* type, int fd) {
    zwp_primary_selection_offer_v1_receive(static_cast<zwp_primary_selection_offer_v1*>(offer), type, fd);
}

} // namespace

struct WaylandSelections::State {
    WaylandQueue queue; // goes last, after every proxy made on it
    wl_seat* seat = nullptr;
    wl_data_device_manager* manager = nullptr;
    zwp_primary_selection_device_manager_v1* primaryManager = nullptr;
    wl_data_device* device = nullptr;
    zwp_primary_selection_device_v1* primaryDevice = nullptr;
    Offers clipboard{DestroyDataOffer, ReceiveDataOffer};
    Offers primary{DestroyPrimaryOffer, ReceivePrimaryOffer};
    void* dragged = nullptr; // a drag's offer, kept until the drag leaves: the toolkit's own objects answer drags
    bool libweston = false;  // every compositor built on Weston's library announces interfaces of its own

    explicit State(wl_display* connection) : queue(connection) {}
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void EndDrag() {
        clipboard.Drop(dragged);
        dragged = nullptr;
    }
};

namespace {

using State = WaylandSelections::State;

State& Of(void* data) {
    return *static_cast<State*>(data);
}

constexpr wl_data_offer_listener kDataOfferListener{
    .offer = [](void* data, wl_data_offer* offer, const char* type) { Of(data).clipboard.AddType(offer, type); },
    .source_actions = [](void*, wl_data_offer*, std::uint32_t) {},
    .action = [](void*, wl_data_offer*, std::uint32_t) {},
};

constexpr wl_data_device_listener kDataDeviceListener{
    .data_offer =
        [](void* data, wl_data_device*, wl_data_offer* offer) {
            Of(data).clipboard.Introduce(offer);
            wl_data_offer_add_listener(offer, &kDataOfferListener, data);
        },
    .enter =
        [](void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
            Of(data).EndDrag();
            Of(data).dragged = offer;
        },
    .leave = [](void* data, wl_data_device*) { Of(data).EndDrag(); },
    .motion = [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    .drop = [](void* data, wl_data_device*) { Of(data).EndDrag(); },
    .selection = [](void* data, wl_data_device*, wl_data_offer* offer) { Of(data).clipboard.Hold(offer); },
};

constexpr zwp_primary_selection_offer_v1_listener kPrimaryOfferListener{
    .offer = [](void* data, zwp_primary_selection_offer_v1* offer,
                const char* type) { Of(data).primary.AddType(offer, type); },
};

constexpr zwp_primary_selection_device_v1_listener kPrimaryDeviceListener{
    .data_offer =
        [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
            Of(data).primary.Introduce(offer);
            zwp_primary_selection_offer_v1_add_listener(offer, &kPrimaryOfferListener, data);
        },
    .selection = [](void* data, zwp_primary_selection_device_v1*,
                    zwp_primary_selection_offer_v1* offer) { Of(data).primary.Hold(offer); },
};

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    State& state = Of(data);
    const std::string_view offered(interface);
    state.libweston = state.libweston || offered.starts_with("weston_");
    if (offered == wl_seat_interface.name && state.seat == nullptr) {
        state.seat = Bind<wl_seat>(registry, name, wl_seat_interface, 1); // the first seat is the toolkit's too
    } else if (offered == wl_data_device_manager_interface.name && state.manager == nullptr) {
        // Offers of version 3 and later tell a drag's end themselves, so dropping one of them cancels nothing.
        state.manager =
            Bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, std::min(version, 3U));
    } else if (offered == zwp_primary_selection_device_manager_v1_interface.name && state.primaryManager == nullptr) {
        state.primaryManager = Bind<zwp_primary_selection_device_manager_v1>(
            registry, name, zwp_primary_selection_device_manager_v1_interface, 1);
    }
}

constexpr wl_registry_listener kRegistryListener{
    .global = OnGlobal,
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

} // namespace

WaylandSelections::State::~State() {
    queue.DispatchPending(); // offers still on their way are offers all the same
    clipboard.DropAll();
    primary.DropAll();
    if (primaryDevice != nullptr) {
        zwp_primary_selection_device_v1_destroy(primaryDevice);
    }
    if (device != nullptr) {
        wl_data_device_destroy(device);
    }
    if (primaryManager != nullptr) {
        zwp_primary_selection_device_manager_v1_destroy(primaryManager);
    }
    if (manager != nullptr) {
        wl_data_device_manager_destroy(manager);
    }
    if (seat != nullptr) {
        wl_seat_destroy(seat);
    }
}

WaylandSelections::WaylandSelections(std::unique_ptr<State> state) : state_(std::move(state)) {}

WaylandSelections::~WaylandSelections() = default;

std::unique_ptr<WaylandSelections> WaylandSelections::Open(wl_display* display) {
    if (display == nullptr) {
        return nullptr;
    }
    auto state = std::make_unique<State>(display);
    if (!state->queue.ListGlobals(kRegistryListener, state.get()) || state->seat == nullptr ||
        state->manager == nullptr) {
        return nullptr;
    }
    // The selections come to these devices whenever the window has the keyboard, as they come to the toolkit's.
    state->device = wl_data_device_manager_get_data_device(state->manager, state->seat);
    wl_data_device_add_listener(state->device, &kDataDeviceListener, state.get());
    if (state->primaryManager != nullptr) {
        state->primaryDevice = zwp_primary_selection_device_manager_v1_get_device(state->primaryManager, state->seat);
        zwp_primary_selection_device_v1_add_listener(state->primaryDevice, &kPrimaryDeviceListener, state.get());
    }
    state->queue.Flush();
    return std::unique_ptr<WaylandSelections>(new WaylandSelections(std::move(state)));
}

bool WaylandSelections::ServesOnlyTheToolkit() const {
    return state_->libweston;
}

int WaylandSelections::Receive(bool primary) {
    // The toolkit has read every event up to the key or click that asked for the paste, ours among them.
    state_->queue.DispatchPending();
    const Offers& offers = primary ? state_->primary : state_->clipboard;
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return -1;
    }
    const bool asked = offers.ReceiveText(ends[1]);
    ::close(ends[1]); // the owner has its own copy now
    if (!asked) {
        ::close(ends[0]);
        return -1;
    }
    state_->queue.Flush();
    return ends[0];
}

} // namespace window
