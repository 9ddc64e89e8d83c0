#pragma once

// A button that is not an engine widget (a menu's item button) but that the
// tracing layer holds, as it does widgets, while a finger that starts a
// stroke traces: disabled, then enabled again.
class TracingHeldButtonProtocol {
public:
    virtual void setEnabled(bool enabled) = 0;
    virtual bool getEnabled() const = 0;

protected:
    ~TracingHeldButtonProtocol() = default;
};
