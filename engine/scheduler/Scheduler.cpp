/*
 * Drives callbacks from a frame clock: update() first runs the per-frame updates in priority
 * order, then the timers grouped by target. Each list owns its entries, and an index beside it
 * maps a target to its current entry. Callbacks may change the schedule while the lists are being
 * walked, so removal only marks entries dead and new updates wait in a pending list. compact()
 * merges and erases once no update is in progress, which the _updating counter tells.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of float frame times drift; a timer due within this margin fires.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// One scheduled callback. elapsed gathers frame time until it covers the delay (while useDelay is
// set) or the interval. A dead timer no longer fires and waits for compact(); a fresh one was
// added during an update and is skipped until that update ends.
struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    bool useDelay = false;
    bool dead = false;
    bool fresh = false;

    bool forever() const { return repeat == REPEAT_FOREVER; }
};

// The timers of one target, sharing one pause flag. The scheduler holds it by unique_ptr, so the
// raw pointers in _targetIndex stay valid when the vector grows.
struct Scheduler::TargetTimers {
    void* target = nullptr;
    std::vector<std::shared_ptr<Timer>> timers;
    bool paused = false;
    bool dead = false;

    Timer* findLive(const std::string& key) const {
        for (const auto& timer : timers) {
            if (!timer->dead && timer->key == key) return timer.get();
        }
        return nullptr;
    }
    bool hasLiveTimers() const {
        return std::any_of(timers.begin(), timers.end(), [](const auto& t) { return !t->dead; });
    }
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    Callback callback;
    int priority = 0;
    unsigned long long sequence = 0;
    bool paused = false;
    bool dead = false;
};

// Defined here because destroying the unique_ptr members needs the complete nested types, which
// the header only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetTimers* Scheduler::findTarget(const void* target) const {
    auto it = _targetIndex.find(target);
    return it == _targetIndex.end() ? nullptr : it->second;
}

Scheduler::TargetTimers* Scheduler::targetEntry(void* target, bool paused) {
    if (TargetTimers* entry = findTarget(target)) return entry;
    auto entry = std::make_unique<TargetTimers>();
    entry->target = target;
    entry->paused = paused;
    TargetTimers* raw = entry.get();
    _targets.push_back(std::move(entry));
    _targetIndex[target] = raw;
    return raw;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    auto it = _updateIndex.find(target);
    return it == _updateIndex.end() ? nullptr : it->second;
}

// A null callback or target is ignored. If the key is already live for this target, the new
// callback, repeat, delay and pause arguments are dropped. Negative times become 0, and only a
// delay above 0 makes the first wait differ from the interval.
void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) return;
    TargetTimers* entry = targetEntry(target, paused);
    if (Timer* existing = entry->findLive(key)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->fresh = _updating > 0;
    entry->timers.push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

// Repeat 0 gives a single call. With a delay of 0 it comes on the next frame that runs the timer.
void Scheduler::scheduleOnce(const Callback& callback, void* target, float delay, const std::string& key) {
    TargetTimers* entry = findTarget(target);
    schedule(callback, target, 0.0f, 0, delay, entry ? entry->paused : false, key);
}

// Removing the last live timer drops the target's entry and its pause state with it, so a later
// schedule() starts from its own paused argument. Inside an update the memory stays until the end,
// as runTimers may be standing on this entry.
void Scheduler::unschedule(const std::string& key, void* target) {
    TargetTimers* entry = findTarget(target);
    if (!entry) return;
    for (auto& timer : entry->timers) {
        if (!timer->dead && timer->key == key) timer->dead = true;
    }
    _needsCompaction = true;
    if (!entry->hasLiveTimers()) dropTarget(entry);
    if (_updating == 0) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetTimers* entry = findTarget(target);
    return entry && entry->findLive(key) != nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // upper_bound finds the place after equal priorities: adding a second 0 to 0, 5 gives 0, 0, 5,
    // with the newer one second.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                                [](int priority, const auto& e) { return priority < e->priority; });
    _updates.insert(pos, std::move(entry));
}

// With an unchanged priority just the callback is swapped. Another priority means another place in
// the sorted list, so the old entry dies and a new one inherits its pause state, whatever the
// argument says.
void Scheduler::scheduleUpdate(const Callback& callback, void* target, int priority, bool paused) {
    if (!callback || !target) return;
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            existing->callback = callback;
            return;
        }
        paused = existing->paused;
        existing->dead = true;
        _needsCompaction = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->callback = callback;
    entry->priority = priority;
    entry->paused = paused;
    entry->sequence = ++_sequence;
    _updateIndex[target] = entry.get();
    if (_updating > 0) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
        compact();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    UpdateEntry* entry = findUpdate(target);
    if (!entry) return;
    entry->dead = true;
    _updateIndex.erase(target);
    _needsCompaction = true;
    if (_updating == 0) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::dropTarget(TargetTimers* entry) {
    for (auto& timer : entry->timers) timer->dead = true;
    entry->dead = true;
    auto it = _targetIndex.find(entry->target);
    // Erases the index slot only if it still points at this entry, so a newer entry for the same
    // target would keep its own.
    if (it != _targetIndex.end() && it->second == entry) _targetIndex.erase(it);
    _needsCompaction = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (TargetTimers* entry = findTarget(target)) dropTarget(entry);
    unscheduleUpdate(target);
    // Still needed after unscheduleUpdate, which returns without compacting when the target has no
    // update.
    if (_updating == 0) compact();
}

// Timers have no priority, so all of them go. Updates below minPriority stay; the pending list is
// searched too, since updates added during this frame are still there.
void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    for (auto& entry : _targets) {
        if (!entry->dead) dropTarget(entry.get());
    }
    auto dropUpdates = [&](std::vector<std::unique_ptr<UpdateEntry>>& list) {
        for (auto& entry : list) {
            if (entry->dead || entry->priority < minPriority) continue;
            entry->dead = true;
            auto it = _updateIndex.find(entry->target);
            if (it != _updateIndex.end() && it->second == entry.get()) _updateIndex.erase(it);
        }
    };
    dropUpdates(_updates);
    dropUpdates(_pendingUpdates);
    _needsCompaction = true;
    if (_updating == 0) compact();
}

void Scheduler::pauseTarget(void* target) {
    if (TargetTimers* entry = findTarget(target)) entry->paused = true;
    if (UpdateEntry* entry = findUpdate(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TargetTimers* entry = findTarget(target)) entry->paused = false;
    if (UpdateEntry* entry = findUpdate(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The timer entry's flag wins when a target has both timers and an update.
    if (TargetTimers* entry = findTarget(target)) return entry->paused;
    if (UpdateEntry* entry = findUpdate(target)) return entry->paused;
    return false;
}

size_t Scheduler::getTimerCount() const {
    size_t count = 0;
    for (const auto& entry : _targets) {
        for (const auto& timer : entry->timers) count += timer->dead ? 0 : 1;
    }
    return count;
}

// Example: interval 0.5 and dt 1.2 give two calls of 0.5 and leave 0.2 in elapsed. The size is
// read again on each pass because callbacks may add timers; those are fresh and get skipped. Pause
// and death are checked between calls, so a callback can stop the catching up.
void Scheduler::runTimers(TargetTimers& entry, double dt) {
    for (size_t i = 0; i < entry.timers.size(); ++i) {
        if (entry.dead || entry.paused) return;
        std::shared_ptr<Timer> timer = entry.timers[i];  // alive through its own unscheduling
        if (timer->dead || timer->fresh) continue;
        timer->elapsed += dt;
        while (!timer->dead && !entry.paused) {
            double wait = timer->useDelay ? timer->delay : timer->interval;
            double given;
            if (wait <= 0.0) {
                // Interval 0: once per frame with the time since the last call.
                given = timer->elapsed;
                timer->elapsed = 0.0;
            } else {
                if (timer->elapsed + kTimeEpsilon < wait) break;
                given = wait;
                // The margin lets a timer fire with elapsed just under wait, so the remainder is
                // kept from going negative.
                timer->elapsed = std::max(0.0, timer->elapsed - wait);
            }
            timer->useDelay = false;
            timer->callback(static_cast<float>(given));
            // Counts the call just made: with repeat 2 the counter reaches 3 on the third call,
            // which ends the timer.
            if (!timer->forever() && ++timer->timesExecuted > timer->repeat) {
                if (!timer->dead) {
                    timer->dead = true;
                    _needsCompaction = true;
                }
                break;
            }
            // Without this break an interval of 0 would fire again and again in the same frame.
            // Time left over after a delay is discarded.
            if (timer->interval <= 0.0) {
                timer->elapsed = 0.0;
                break;
            }
        }
    }
}

void Scheduler::update(float frameDt) {
    // A time scale of 0 does not silence everything: updates and timers without a wait still run,
    // receiving 0.
    double dt = static_cast<double>(frameDt) * _timeScale;
    ++_updating;
    // The action manager and other updates, by priority. Entries added now
    // wait in _pendingUpdates, so the list does not move under the loop.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* entry = _updates[i].get();
        if (entry->dead || entry->paused) continue;
        Callback callback = entry->callback;  // the entry may be replaced by the call
        callback(static_cast<float>(dt));
    }
    // Targets added by timer callbacks fall outside this count. Those added by the updates above
    // are inside it, but their timers are fresh.
    size_t targetCount = _targets.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TargetTimers* entry = _targets[i].get();
        if (!entry->dead && !entry->paused) runTimers(*entry, dt);
    }
    --_updating;
    if (_updating == 0) {
        for (auto& entry : _targets) {
            for (auto& timer : entry->timers) timer->fresh = false;
        }
        compact();
    }
}

void Scheduler::compact() {
    // Done before the early return below, since updates can be pending when nothing is dead.
    for (auto& entry : _pendingUpdates) {
        if (!entry->dead) insertUpdate(std::move(entry));
    }
    _pendingUpdates.clear();
    if (!_needsCompaction) return;
    _needsCompaction = false;
    for (auto& entry : _targets) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->dead; }),
                     timers.end());
        if (timers.empty() && !entry->dead) dropTarget(entry.get());
    }
    // Cleared again because dropTarget sets it, and the entries it marked are erased just below.
    _needsCompaction = false;
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(), [](const auto& e) { return e->dead; }),
                   _targets.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& e) { return e->dead; }),
                   _updates.end());
}

}  // namespace engine
