#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

// The user's answers to the modal windows that open one after another. Each waits, posted with this
// object as its context, until a window of its kind is the modal one, then acts on it.
class ModalAnswers : public QObject {
public:
    template <typename Window> void then(std::function<void(Window&)> act) {
        steps.push_back([act](QWidget* modal) {
            auto* window = qobject_cast<Window*>(modal);
            if (!window || !window->isVisible())
                return false;
            act(*window);
            return true;
        });
        post();
    }

    // Steps whose window appeared.
    int answered = 0;

private:
    void post() {
        if (std::exchange(pending, true))
            return;
        QTimer::singleShot(0, this, [this] {
            pending = false;
            if (steps.empty())
                return;
            if (steps.front()(QApplication::activeModalWidget())) {
                steps.pop_front();
                ++answered;
                waits = 0;
            } else if (++waits > kMaxWaits) {
                // The window never opened: close whatever is up, so that the test ends.
                steps.clear();
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    modal->reject();
                return;
            }
            post();
        });
    }

    static constexpr int kMaxWaits = 1000;
    std::deque<std::function<bool(QWidget*)>> steps;
    bool pending = false;
    int waits = 0;
};

// Types a name into Qt's own file dialog and presses Enter.
inline void typeFileName(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Keeps what Qt's own file dialog remembers between uses (its QtProject settings) in a folder of the
// test's own while it lives.
class DialogStateFolder {
public:
    DialogStateFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }
    ~DialogStateFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    DialogStateFolder(const DialogStateFolder&) = delete;
    DialogStateFolder& operator=(const DialogStateFolder&) = delete;

private:
    QTemporaryDir dir;
};
