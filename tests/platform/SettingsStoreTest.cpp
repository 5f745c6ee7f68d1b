/*
 * Checks IniSettingsStore. Values are saved to one INI file per application under a temporary user
 * configuration path, read back by a fresh store, kept apart from other applications, and removed.
 */
#include "platform/services/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The user's settings files go to a folder of the test's own instead of the configuration folder.
class IniSettingsStoreTest : public ::testing::Test {
protected:
    // Points QSettings' user-scope INI path at the temporary folder. The destructor puts back the
    // standard generic configuration location.
    IniSettingsStoreTest() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path()); }
    ~IniSettingsStoreTest() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    QTemporaryDir config;
};

TEST_F(IniSettingsStoreTest, SavesReadsAndRemovesPerApplication) {
    IniSettingsStore store;
    const QString app = QStringLiteral("PhonexaStoreTest");
    const QString section = QStringLiteral("recentfiles");
    EXPECT_EQ(store.get(app, section, QStringLiteral("File0"), QStringLiteral("none")),
              QStringLiteral("none"));
    store.save(app, section, QStringLiteral("File0"), QStringLiteral("/tmp/中文.rtf"));
    // The file lies in a folder named after the application and carries the same name.
    EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("PhonexaStoreTest/PhonexaStoreTest.ini"))));
    // A second store, made after the save, still finds the value.
    EXPECT_EQ(IniSettingsStore().get(app, section, QStringLiteral("File0"), {}),
              QStringLiteral("/tmp/中文.rtf"));
    // A different application name with the same section and key finds nothing.
    EXPECT_EQ(store.get(QStringLiteral("OtherApp"), section, QStringLiteral("File0"), {}), QString());
    store.remove(app, section, QStringLiteral("File0"));
    EXPECT_EQ(store.get(app, section, QStringLiteral("File0"), {}), QString());
}

} // namespace
