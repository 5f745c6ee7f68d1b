#include "platform/core/EventYield.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>

namespace {
constexpr qint64 kMinIntervalMs = 10;
}

qint64 EventYield::steadyMs() {
    return QDeadlineTimer::current().deadline();
}

void EventYield::processEvents() {
    // Timers drive deferred work, such as an editor laying out its text piece by piece; run during a
    // long edit, that work is redone after every step. They wait for the run's end.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    // What was asked to be repainted while the events were handled (a window closed over another) is
    // painted now, not at the next yield, which a long step may delay by seconds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

EventYield::EventYield(Clock clock, Delivery delivery)
    : clock(std::move(clock)), delivery(std::move(delivery)), last(this->clock()) {}

void EventYield::yieldToEvents() {
    if (clock() - last < kMinIntervalMs)
        return;
    yieldNow();
}

void EventYield::yieldNow() {
    delivery();
    last = clock();
}
