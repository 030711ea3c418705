#include "engine/Component.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Context.h"
#include "engine/Scheduler.h"

namespace velmor::engine {

namespace {

// Every live component, in the order they were made. Each is known by its address and a
// serial number, since a component made during a frame may take a destroyed one's address.
struct Registry {
    std::vector<std::pair<Component*, std::uint64_t>> order;
    std::unordered_map<const Component*, std::uint64_t> live;
    std::uint64_t nextSerial = 1;
};

Registry& Components(Context& context) {
    return context.Held<Registry>();
}

// Runs a step on a snapshot of the bound context's live components, skipping any
// destroyed meanwhile.
template <typename Step>
void ForEachLive(Step step) {
    Registry& r = Components(Context::Active());
    const auto snapshot = r.order;
    for (const auto& [component, serial] : snapshot) {
        const auto it = r.live.find(component);
        if (it != r.live.end() && it->second == serial) {
            step(*component);
        }
    }
}

}  // namespace

Component::Component() : context_(Context::Active()) {
    Registry& r = Components(context_);
    const std::uint64_t serial = r.nextSerial++;
    r.order.emplace_back(this, serial);
    r.live.emplace(this, serial);
}

Component::~Component() {
    CancelInvoke();
    Registry& r = Components(context_);
    r.live.erase(this);
    std::erase_if(r.order, [this](const auto& entry) { return entry.first == this; });
}

void Component::Create() {
    if (created_) {
        return;
    }
    created_ = true;
    Wake();
}

void Component::Show() {
    Create();
    if (shown_) {
        return;
    }
    shown_ = true;
    OnShow();
}

void Component::Hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    OnHide();
}

void Component::SetShown(bool shown) {
    if (shown) {
        Show();
    } else {
        Hide();
    }
}

void Component::Invoke(double delaySeconds, std::function<void()> call) {
    context_.scheduler.Once(this, delaySeconds, std::move(call));
}

void Component::InvokeRepeating(double firstDelaySeconds, double periodSeconds,
                                std::function<void()> call) {
    context_.scheduler.Repeat(this, firstDelaySeconds, periodSeconds, std::move(call));
}

void Component::CancelInvoke() {
    context_.scheduler.CancelAll(this);
}

bool Component::IsInvoking() const {
    return context_.scheduler.HasPending(this);
}

void Component::RunFrame() {
    ForEachLive([](Component& c) {
        if (!c.shown_) {
            return;
        }
        if (!c.started_) {
            c.started_ = true;
            c.Start();
            if (!c.shown_) {  // it may hide itself while starting
                return;
            }
        }
        c.EveryFrame();
    });
}

void Component::NotifyPause(bool paused) {
    ForEachLive([paused](Component& c) {
        if (c.created_) {
            c.OnApplicationPause(paused);
        }
    });
}

void Component::NotifyQuit() {
    ForEachLive([](Component& c) {
        if (c.created_) {
            c.OnApplicationQuit();
        }
    });
}

}  // namespace velmor::engine
