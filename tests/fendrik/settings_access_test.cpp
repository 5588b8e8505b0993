// Who may read and change the settings files: quorvel.ini names the chosen folders and
// the excluded documents, and the autostart entry's Exec line runs at the next login,
// so each settings file the search program writes is its owner's alone, whatever the
// umask and whoever could read or write the file it replaces.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "fendrik/core/fendrik_ini.h"
#include "fendrik/core/quorvel_ini.h"
#include "fendrik/core/startup_settings.h"
#include "platform/autostart.h"
#include "tests/support/scoped_umask.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::FileMode;
using testing_support::TempFolder;
using testing_support::TempProgramFolder;

mode_t ModeOf(const QString& path) { return FileMode(path.toUtf8().constData()); }

TEST(SettingsAccess, EverySettingsFileIsItsOwnersAloneWhateverTheUmask) {
    for (const mode_t mask : {mode_t{000}, mode_t{022}}) {
        for (const bool replacesAWiderFile : {false, true}) {
            TempProgramFolder program;
            TempFolder config;
            const testing_support::ScopedEnv env("XDG_CONFIG_HOME", config.path().toUtf8());
            const std::pair<QString, std::function<void()>> writers[] = {
                {FendrikIniPath(program.path()),
                 [&] { WriteFendrikIni(FendrikIniPath(program.path()), {}); }},
                {QuorvelIniPath(program.path()),
                 [&] { WriteQuorvelIni(QuorvelIniPath(program.path()), false, {}); }},
                {platform::AutostartEntryPath(),
                 [&] { SyncAutostartEntry(1, "/opt/fendrik/fendrik"); }},
            };
            const testing_support::ScopedUmask umask(mask);
            for (const auto& [path, write] : writers) {
                const std::string label =
                    QString("%1 under umask %2%3")
                        .arg(path, QString::number(mask, 8).rightJustified(3, '0'),
                             replacesAWiderFile ? " over a 0666 file" : "")
                        .toStdString();
                if (replacesAWiderFile) {
                    write();
                    ASSERT_EQ(chmod(path.toUtf8().constData(), 0666), 0) << label;
                }
                write();
                EXPECT_EQ(ModeOf(path), 0600u) << label;
            }
        }
    }
}

// A folder another user may write to would let them put an entry of their own in
// place of ours, whatever the entry's mode: the folders made for it are private.
TEST(SettingsAccess, TheAutostartFoldersMadeForTheEntryAreTheOwnersAlone) {
    TempFolder config;
    const QString home = config.file("config");
    const testing_support::ScopedEnv env("XDG_CONFIG_HOME", home.toUtf8());
    const testing_support::ScopedUmask umask(000);
    SyncAutostartEntry(1, "/opt/fendrik/fendrik");
    EXPECT_EQ(ModeOf(home), 0700u);
    EXPECT_EQ(ModeOf(home + "/autostart"), 0700u);
    EXPECT_EQ(ModeOf(platform::AutostartEntryPath()), 0600u);
}

}  // namespace
