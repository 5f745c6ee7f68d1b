#include "platform/core/EventYield.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {
constexpr qint64 kMinIntervalMs = 10;
}

qint64 EventYield::steadyMs() {
    return QDeadlineTimer::current().deadline();
}

void EventYield::processEvents() {
    QCoreApplication::processEvents();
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
