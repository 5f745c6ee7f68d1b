/*
 * Test doubles for the message box, dialogs, shell, settings and event yields. Each records what
 * it was asked, in order, and answers from queues the test fills. When a queue runs dry, each
 * falls back to a fixed answer or to a cancel. FakeShell can hold its answers until answerHeld is
 * called. FakeYieldSource runs actions keyed by the number of steps taken.
 */
#include "platform/testing/FakeServices.h"

#include <utility>

namespace {
// Joins the parts with '/', so ("Ed", "Font", "Size") becomes "Ed/Font/Size".
QString storeKey(const QString& app, const QString& section, const QString& key) {
    return app + u'/' + section + u'/' + key;
}

// On an empty queue, returns false and leaves out unchanged.
template <typename T> bool takeFront(std::deque<T>& queue, T& out) {
    if (queue.empty())
        return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}
} // namespace

int FakeMessageBox::show(const QString& prompt, int style, const QString& title) {
    shown.push_back({prompt, style, title});
    int answer = 0;
    if (takeFront(answers, answer))
        return answer;
    // With no answer queued, the low three style bits pick the buttons: YesNo is answered Yes, and
    // every other style Ok.
    return (style & 0x7) == MsgBox::YesNo ? MsgBox::Yes : MsgBox::Ok;
}

bool FakeCommonDialog::showOpen(FileDialogRequest& request) {
    openRequests.push_back(request);
    FileAnswer answer;
    // An empty queue and an answer with no file name both act as a cancel; the request is recorded
    // first either way.
    if (!takeFront(openAnswers, answer) || !answer.fileName)
        return false;
    request.fileName = *answer.fileName;
    request.filterIndex = answer.filterIndex;
    return true;
}

bool FakeCommonDialog::showSave(FileDialogRequest& request) {
    saveRequests.push_back(request);
    FileAnswer answer;
    if (!takeFront(saveAnswers, answer) || !answer.fileName)
        return false;
    request.fileName = *answer.fileName;
    request.filterIndex = answer.filterIndex;
    return true;
}

bool FakeCommonDialog::showFont(const QString&, FontChoice& font) {
    fontRequests.push_back(font);
    std::optional<FontChoice> answer;
    // A queued empty optional stands for a cancel.
    if (!takeFront(fontAnswers, answer) || !answer)
        return false;
    font = *answer;
    return true;
}

bool FakeCommonDialog::showColor(const QString&, int& color) {
    colorRequests.push_back(color);
    std::optional<int> answer;
    if (!takeFront(colorAnswers, answer) || !answer)
        return false;
    color = *answer;
    return true;
}

void FakeShell::open(const QString& target, QObject* context, Opened answer) {
    opened.append(target);
    if (!answer)
        return;
    // Held answers keep their context, so answerHeld can drop those whose context is gone.
    if (holdAnswers)
        held.emplace_back(context, std::move(answer));
    else
        answer(succeed);
}

void FakeShell::answerHeld() {
    // std::exchange empties held before any answer runs, so an answer that opens again queues for
    // the next call instead of this loop. Only answers whose stored context still tests true are
    // given.
    for (auto& [context, answer] : std::exchange(held, {}))
        if (context)
            answer(succeed);
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments) {
    // The program and its arguments are recorded as one space-joined string.
    started.append(arguments.isEmpty() ? program : program + QLatin1Char(' ') + arguments.join(u' '));
    return succeed;
}

QString FakeSettingsStore::get(const QString& app, const QString& section, const QString& key,
                               const QString& defaultValue) const {
    return values.value(storeKey(app, section, key), defaultValue);
}

void FakeSettingsStore::save(const QString& app, const QString& section, const QString& key,
                             const QString& value) {
    values.insert(storeKey(app, section, key), value);
}

void FakeSettingsStore::remove(const QString& app, const QString& section, const QString& key) {
    values.remove(storeKey(app, section, key));
}

QStringList FakeMessageBox::prompts() const {
    QStringList out;
    for (const Shown& m : shown)
        out.append(m.prompt);
    return out;
}

// The first reading is 1000, and each later one adds 1000.
EventYield FakeYieldSource::forRun() {
    // A clock a second further on at each reading lets every yield through.
    return EventYield([now = qint64(0)]() mutable { return now += 1000; }, [this] { step(); });
}

void FakeYieldSource::step() {
    ++steps;
    if (deliverEveryStep)
        EventYield::processEvents();
    // Actions are keyed by step number, so an action runs at most once, on the step whose count
    // matches its key.
    const auto it = actions.find(steps);
    if (it == actions.end())
        return;
    // The action may yield again (a nested run), so it leaves the table first.
    const std::function<void()> action = std::move(it->second);
    actions.erase(it);
    arrived.push_back(steps);
    action();
}
