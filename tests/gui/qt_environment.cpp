/*
 * Keeps one QApplication alive for the whole gtest run, through a global environment registered
 * during static initialisation. Also offers the helpers the GUI tests share: acting on a named
 * modal window when it appears, pumping events until a condition holds or five seconds pass, and a
 * screenshot folder. qtApplication dereferences the application made in SetUp, so it is usable
 * only once gtest has set up environments.
 */
#include "qt_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace verdalis::testing {

namespace {

// The application lives from before the first test to after the last, and
// goes while the rest of Qt is still there.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application = std::make_unique<QApplication>(argc, argv); }
    void TearDown() override { application.reset(); }

    std::unique_ptr<QApplication> application;

private:
    // argc and argv are members because QApplication keeps referring to them for as long as it
    // lives.
    int argc = 1;
    char name[20] = "verdalis-gui-tests";
    char* argv[2] = {name, nullptr};
};

// gtest owns the environment from here on. The raw pointer stays valid for qtApplication.
QtEnvironment* const environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

} // namespace

QApplication& qtApplication()
{
    return *environment->application;
}

void whenModalShows(const QString& name, std::function<void(QWidget&)> action)
{
    // Parented to qApp, the poll timer goes with the application if the named modal never shows.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, name, action] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog->objectName() == name) {
            // The timer is stopped and deleted later, not at once, because this code runs inside
            // its own timeout. So the action runs once, even if it opens a nested event loop.
            poll->deleteLater();
            poll->stop();
            action(*dialog);
        }
    });
    poll->start(10);
}

bool processEventsUntil(const std::function<bool()>& condition)
{
    constexpr int limitMs = 5000;
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs) {
            return false;
        }
        // Each pass handles events for at most 20 ms, so the 5000 ms limit is checked often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString screenshotFolder()
{
    // Falls back to the current directory when the variable is unset. mkpath also succeeds when
    // the folder already exists.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const QString folder = QString(binary != nullptr ? binary : ".") + "/screenshots";
    QDir().mkpath(folder);
    return folder;
}

} // namespace verdalis::testing
