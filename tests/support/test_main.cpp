#include "tests/support/Module1State.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder from the session, Qt and the sound server's client make theirs in the
    // temporary and the home folder; the tests use one in the build tree.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStringLiteral(PHONEXA_TEST_RUNTIME_DIR);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest's discovery) needs no application.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Module1Reset);
    return RUN_ALL_TESTS();
}
