#include "platform/core/EventYield.h"
#include "platform/testing/FakeServices.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts its paints.
class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(EventYield, DeliversPendingEventsOnlyOnceTheIntervalHasPassed) {
    qint64 now = 1000;
    EventYield yield([&now] { return now; });
    int delivered = 0;
    QObject context;
    const auto post = [&] { QTimer::singleShot(0, &context, [&] { ++delivered; }); };

    post();
    yield.yieldToEvents(); // at construction: skipped
    now += 9;
    yield.yieldToEvents(); // 9 ms after: skipped
    EXPECT_EQ(delivered, 0);
    now += 1;
    yield.yieldToEvents();
    EXPECT_EQ(delivered, 1);

    post();
    now += 3;
    yield.yieldNow(); // whatever the interval
    EXPECT_EQ(delivered, 2);

    post();
    now += 9;
    yield.yieldToEvents(); // the interval counts from the last yield, forced or not
    EXPECT_EQ(delivered, 2);
    now += 1;
    yield.yieldToEvents();
    EXPECT_EQ(delivered, 3);
}

// A test's yield: each yield of a run is a step, and what the test scripted arrives at its step only.
TEST(FakeYieldSource, ActionArrivesAtItsStepOnly) {
    FakeYieldSource yields;
    int ran = 0;
    int ranAtStep = 0;
    yields.at(3, [&] {
        ++ran;
        ranAtStep = yields.steps;
    });
    EventYield first = yields.forRun();
    first.yieldToEvents();
    first.yieldToEvents();
    EXPECT_EQ(ran, 0);
    first.yieldToEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranAtStep, 3);

    // Steps go on counting in the next run; an action runs once.
    yields.at(5, [&] { ++ran; });
    EventYield second = yields.forRun();
    second.yieldToEvents();
    EXPECT_EQ(ran, 1);
    second.yieldNow();
    EXPECT_EQ(ran, 2);
    second.yieldToEvents();
    EXPECT_EQ(yields.steps, 6);
    EXPECT_EQ(yields.arrived, (std::vector<int>{3, 5}));
}

TEST(FakeYieldSource, PostedEventsArriveOnlyWhenDeliveredAtEveryStep) {
    FakeYieldSource yields;
    QObject context;
    int delivered = 0;
    QTimer::singleShot(0, &context, [&] { ++delivered; });
    EventYield run = yields.forRun();
    run.yieldToEvents();
    EXPECT_EQ(delivered, 0);
    yields.deliverEveryStep = true;
    run.yieldToEvents();
    EXPECT_EQ(delivered, 1);
}

// A window closed by a click handled at a step asks for the repaint of what was under it; the repaint
// is done at that same step, not at the next yield, however long the run's next step takes.
TEST(EventYield, RepaintAskedForWhileEventsAreHandledIsDoneInTheSameYield) {
    PaintCounter widget;
    widget.resize(40, 30);
    widget.show();
    QCoreApplication::processEvents();
    FakeYieldSource yields;
    yields.deliverEveryStep = true;
    int paintsBefore = -1;
    int paintsAtStep = -1;
    yields.at(1, [&] {
        paintsBefore = widget.paints;
        QMetaObject::invokeMethod(
            &widget, [&] { widget.update(); }, Qt::QueuedConnection);
    });
    yields.at(2, [&] { paintsAtStep = widget.paints; });
    EventYield run = yields.forRun();
    run.yieldToEvents();
    run.yieldToEvents();
    EXPECT_EQ(yields.arrived, (std::vector<int>{1, 2}));
    EXPECT_EQ(paintsAtStep, paintsBefore + 1);
}

// Timers drive deferred work (an editor's piecemeal layout) that would be redone after every step.
TEST(EventYield, TimersWaitForTheRunsEnd) {
    QObject context;
    int fired = 0;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &context, [&] { ++fired; });
    timer.start(0);
    EventYield run([now = qint64(0)]() mutable { return now += 1000; });
    run.yieldToEvents();
    run.yieldNow();
    EXPECT_EQ(fired, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}

} // namespace
