#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Per-target timers and per-frame updates.
//
// Timing: a timer waits its delay (or, without one, its interval), then
// fires; a repeating timer fires again every interval. When a frame is
// longer than the interval the timer catches up within that frame: it fires
// once per interval that has passed, each call receiving the interval, and
// keeps the remainder. A timer of interval 0 fires once per frame with the
// frame's dt. Timers added during an update start counting at the next frame.
// Every call may schedule or unschedule anything, itself included.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;

    // Updates at this priority run before every other (the action manager).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;
    // A repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

    Scheduler();
    ~Scheduler() override;

    // Total calls = repeat + 1 (repeat 0: once). Scheduling a key that is
    // already scheduled for the target changes its interval only. A new
    // target takes `paused`; a known target keeps its pause state.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(const Callback& callback, void* target, float delay, const std::string& key);

    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target, in ascending priority order (equal
    // priorities in the order they were scheduled); a second call for the
    // same target replaces its callback and priority.
    void scheduleUpdate(const Callback& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(void* target);
    // Everything except the system-priority updates.
    void unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_NON_SYSTEM_MIN); }
    // Every timer, and the updates whose priority is at least minPriority.
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Scales the dt given to every callback (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Runs one frame: the updates by priority, then the timers.
    void update(float dt);

    size_t getTimerCount() const;

private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry;

    TargetTimers* findTarget(const void* target) const;
    TargetTimers* targetEntry(void* target, bool paused);
    UpdateEntry* findUpdate(const void* target) const;
    void runTimers(TargetTimers& entry, double dt);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void dropTarget(TargetTimers* entry);
    void compact();

    std::vector<std::unique_ptr<TargetTimers>> _targets;
    std::unordered_map<const void*, TargetTimers*> _targetIndex;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    std::unordered_map<const void*, UpdateEntry*> _updateIndex;
    float _timeScale = 1.0f;
    int _updating = 0;
    bool _needsCompaction = false;
    unsigned long long _sequence = 0;
};

}  // namespace engine
