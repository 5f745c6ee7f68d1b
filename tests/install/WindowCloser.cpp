// Loaded into an installed program (LD_PRELOAD) by the install test. Once the main window named by
// PHONEXA_TEST_MAIN_WINDOW is shown and its start-up timers are done, it closes the window and answers
// every message with its OK or Yes button. It prints what it sees, one line each: "window NAME", "closing",
// "message TEXT".

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void report(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QWidget* shownMainWindow() {
    const QString name = qEnvironmentVariable("PHONEXA_TEST_MAIN_WINDOW");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

bool startUpDone(const QWidget& window) {
    for (const QTimer* timer : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        if (timer->isActive())
            return false;
    return true;
}

class Closer : public QObject {
public:
    explicit Closer(QObject* parent) : QObject(parent) {
        // A state check a few times a second; what it waits for is the program's state, not time.
        timer.setInterval(50);
        connect(&timer, &QTimer::timeout, this, [this] { step(); });
        timer.start();
    }

private:
    void step() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer(*box);
            return;
        }
        QWidget* window = shownMainWindow();
        if (!window)
            return;
        if (!seen) {
            seen = true;
            report(QStringLiteral("window ") + window->objectName());
        }
        if (!closing && startUpDone(*window)) {
            closing = true;
            report(QStringLiteral("closing"));
            // Queued: a timer does not fire again while its own slot runs the exit question's loop.
            QTimer::singleShot(0, window, [window] { window->close(); });
        }
    }

    void answer(QMessageBox& box) {
        // Boxes may follow each other at one address; the mark goes with the box.
        const char* const mark = "phonexaTestAnswered";
        if (box.property(mark).toBool() || !box.isVisible())
            return;
        box.setProperty(mark, true);
        report(QStringLiteral("message ") + box.text());
        QAbstractButton* button = box.escapeButton();
        for (QAbstractButton* b : box.buttons())
            if (box.buttonRole(b) == QMessageBox::AcceptRole || box.buttonRole(b) == QMessageBox::YesRole)
                button = b;
        if (button)
            QTimer::singleShot(0, &box, [button] { button->click(); });
    }

    QTimer timer;
    bool seen = false;
    bool closing = false;
};

void start() {
    new Closer(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
