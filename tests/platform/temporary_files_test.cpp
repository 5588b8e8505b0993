// The names of the atomic writes' temporary files and the removal of leftovers: only
// names of that one pattern are taken, never a file that merely looks like one.
#include "platform/temporary_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <optional>

#include "tests/support/test_files.h"

namespace {

// Fifty generated names check that the target can always be recovered from a temporary name, not
// just once by chance.
TEST(TemporaryName, NamesTheTargetAndIsToldApart) {
    for (int i = 0; i < 50; ++i) {
        const QByteArray name = platform::TemporaryNameBeside("srep.txt");
        EXPECT_EQ(platform::TargetOfTemporaryName(QString::fromLatin1(name)),
                  QStringLiteral("srep.txt"))
            << name.constData();
    }
    // Two calls for the same target give different names, so two writes to one file do not share a
    // temporary file.
    EXPECT_NE(platform::TemporaryNameBeside("a"), platform::TemporaryNameBeside("a"));
}

// A name counts only when it is a non-empty target, then `.fendrik-tmp-`, then exactly seven
// lower-case letters or digits at the very end. Each row breaks one part of that rule: an older
// style of name, a suffix one character too short or too long, capitals, a dash in the suffix, no
// target, the marker in the middle, or an underscore in the marker.
TEST(TemporaryName, OnlyThePatternItselfCounts) {
    const struct {
        const char* name;
        const char* target;  // nullptr: not a temporary file
    } cases[] = {
        {"srep.txt.fendrik-tmp-01o8y0p", "srep.txt"},
        {"main.html.fendrik-tmp-zzzzzzz", "main.html"},
        {".hidden.fendrik-tmp-0000000", ".hidden"},
        {"srep.txt.1o8y0pr", nullptr},                // how temporary files were named before
        {"notes.txt.fendrik-tmp-01o8y0", nullptr},    // six letters
        {"notes.txt.fendrik-tmp-01o8y0pq", nullptr},  // eight
        {"notes.txt.fendrik-tmp-01O8Y0P", nullptr},   // capitals
        {"notes.txt.fendrik-tmp-01o8-0p", nullptr},
        {".fendrik-tmp-01o8y0p", nullptr},  // no target
        {"notes.fendrik-tmp-01o8y0p.txt", nullptr},
        {"notes.txt.fendrik_tmp-01o8y0p", nullptr},
    };
    for (const auto& c : cases) {
        // A null `target` in the table stands for a name that must give `std::nullopt`.
        const std::optional<QString> expected =
            c.target ? std::optional<QString>(QString::fromLatin1(c.target)) : std::nullopt;
        EXPECT_EQ(platform::TargetOfTemporaryName(c.name), expected) << c.name;
    }
}

// Only files whose names fit the pattern exactly, and whose target the filter accepts, are
// removed. The folder named like a temporary file stays. `quorvel.ini`'s leftover stays because
// the filter rejects that target, while `temp2013`'s is removed.
TEST(RemoveTemporaryFiles, TakesTheLeftoversOfTheChosenTargetsAndNothingElse) {
    testing_support::TempFolder folder;
    for (const char* name :
         {"srep.txt", "srep.txt.fendrik-tmp-01o8y0p", "srep.txt.fendrik-tmp-zz00000",
          "quorvel.ini.fendrik-tmp-abcdefg", "srep.txt.1o8y0pr", "notes.fendrik-tmp-01o8y0",
          "notes.fendrik-tmp-01o8y0p.txt", "temp2013.fendrik-tmp-0000001"})
        folder.write(name, "x");
    folder.makeFolder("dir.fendrik-tmp-0123456");
    platform::RemoveTemporaryFiles(folder.path(), [](const QString& target) {
        return target != QLatin1String("quorvel.ini");
    });
    // After the filtered pass, every entry left is either a name outside the pattern, a folder, or
    // the leftover whose target was excluded.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"dir.fendrik-tmp-0123456", "notes.fendrik-tmp-01o8y0",
                           "notes.fendrik-tmp-01o8y0p.txt", "quorvel.ini.fendrik-tmp-abcdefg",
                           "srep.txt", "srep.txt.1o8y0pr"}));
    // Called without a filter, it also removes the leftover that the filter spared before. The
    // older-style name still stays, since it never fit the pattern.
    platform::RemoveTemporaryFiles(folder.path());
    EXPECT_FALSE(folder.exists("quorvel.ini.fendrik-tmp-abcdefg"));
    EXPECT_TRUE(folder.exists("srep.txt.1o8y0pr"));
}

}  // namespace
