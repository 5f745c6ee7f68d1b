#pragma once

#include <QtGlobal>

#include <functional>

// Lets pending window messages (a click on a stop control, a repaint) be handled during a long run on
// the UI thread; timers wait for the run's end. Processing events costs far more than a loop step, so
// a yield within ~10 ms of the last one is skipped; one instance per run.
class EventYield {
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;
    // Handles the pending events.
    using Delivery = std::function<void()>;
    static qint64 steadyMs();
    static void processEvents();

    explicit EventYield(Clock clock = steadyMs, Delivery delivery = processEvents);
    void yieldToEvents();
    // Processes events now, whatever the time since the last yield.
    void yieldNow();

private:
    Clock clock;
    Delivery delivery;
    qint64 last;
};

// Gives each long run of a window its yield. The program's yields on the steady clock; a test's says
// at which step of the run events arrive.
class YieldSource {
public:
    virtual ~YieldSource() = default;
    virtual EventYield forRun() = 0;
};

class SteadyYieldSource final : public YieldSource {
public:
    EventYield forRun() override { return EventYield(); }
};
