// The index update control with the real forms: the scheduler driven through the
// layer's clock, the start of an update and its refusal during a watch, the watcher's
// count of update-log ticks and the end of a watch whose builder went away without a
// log, and "Update Index Just Now" over the real index builder and converter copied
// into a temporary program folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <csignal>
#include <memory>

#include "common/index_format.h"
#include "platform/background_process.h"
#include "platform/file_lock.h"
#include "platform/local_time.h"
#include "tests/fendrik/fendrik_forms_fixture.h"
#include "tests/support/wait_until.h"

namespace {

using testing_support::DistFolder;
using testing_support::FendrikForms;
using testing_support::TempFolder;
using testing_support::TempProgramFolder;
using testing_support::TxtIndexSettings;
using testing_support::WaitFor;

const QByteArray kUpdateLog =
    "\r\n  [Update Log] \r\n2026-03-02 09:06:10  Search index was created.(3 files)\r\n\r\n"
    "[Search folder]\r\n/home/ann/docs\r\n\r\n[Search file type]\r\n.txt\r\n";

// The clock of the scheduler, set by the test and restored afterwards.
class TestClock {
public:
    explicit TestClock(QDateTime start) : now(std::move(start)) {
        platform::SetClockForTests([this] { return now; });
    }
    ~TestClock() { platform::SetClockForTests({}); }
    QDateTime now;
};

// A program folder whose filter/quorvel is given (or missing), with the forms started
// in the tray as the autostart entry starts them.
class IndexUpdateTest : public ::testing::Test {
protected:
    ~IndexUpdateTest() override {
        // The stand-in builders of these tests are ours to end.
        if (forms_ && FormHide->IndexBuilder && !FormHide->IndexBuilder->HasEnded())
            kill(FormHide->IndexBuilder->pid(), SIGKILL);
    }

    void StartForms() { forms_ = std::make_unique<FendrikForms>(folder, 2); }

    // A builder that runs until the test ends it.
    void InstallWaitingBuilder() {
        folder.writeExecutable("filter/quorvel", "#!/bin/sh\nexec sleep 60\n");
    }

    // Starts an update whose watcher ticks only when the test calls Timer1Timer.
    void StartWatchDrivenByTest() {
        ASSERT_EQ(FormHide->StartIndexUpdate(), 1);
        ASSERT_NE(FormHide->IndexBuilder, nullptr);
        FormSet->Timer1->setInterval(3'600'000);
    }

    // Ends the stand-in builder; the event loop does not run meanwhile, so no tick
    // comes between.
    void EndBuilder() {
        kill(FormHide->IndexBuilder->pid(), SIGTERM);
        ASSERT_TRUE(testing_support::WaitUntil([] { return FormHide->IndexBuilder->HasEnded(); }));
    }

    static QString StatusText() { return FormSet->StatusBar1->currentMessage(); }
    static bool Watching() { return FormSet->Timer1->isActive(); }
    // Messages the error box would have shown.
    const QStringList& Errors() const { return forms_->errors; }

    TempProgramFolder folder;

private:
    std::unique_ptr<FendrikForms> forms_;
};

TEST_F(IndexUpdateTest, AfterStartRuleStartsTheWatchAndTheBuilderThatCannotStartEndsIt) {
    TestClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 5)));
    StartForms();
    FormHide->ScheduleType = 1;
    FormHide->StartDelayMinutes = 2;
    folder.write("filter/srep.txt", "2026-03-01 10:00:00  Creating search file list...\r\n");
    FormSet->CheckBox12->setChecked(true);

    clock.now = clock.now.addSecs(10);
    FormHide->Timer1Timer();  // the first minute change: count 1
    EXPECT_EQ(FormHide->MinuteCounter, 1);
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(folder.exists("filter/srep.txt"));

    clock.now = clock.now.addSecs(60);
    FormHide->Timer1Timer();  // count 2: the update starts
    EXPECT_TRUE(Watching());
    EXPECT_EQ(FormSet->Timer1->interval(), 1000);
    EXPECT_EQ(FormSet->Timer1Tag, 0);
    EXPECT_FALSE(FormSet->Button5->isEnabled());
    EXPECT_FALSE(FormSet->CheckBox12->isChecked());
    EXPECT_FALSE(folder.exists("filter/srep.txt"));
    EXPECT_EQ(FormHide->IndexBuilder, nullptr);   // no filter/quorvel here
    EXPECT_EQ(FormHide->StartIndexUpdate(), -1);  // refused while watched

    // The builder never started: the watch ends at once instead of running forever.
    FormSet->Timer1Timer();
    EXPECT_EQ(StatusText(), "Index is not created.");
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    EXPECT_EQ(FormHide->StartIndexUpdate(), 1);  // updates can be started again
}

TEST_F(IndexUpdateTest, DailyStartRefusedDuringAWatchIsNotMadeUp) {
    TestClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 4, 45)));
    StartForms();
    FormHide->ScheduleType = 2;
    FormHide->DailyHour = 9;
    FormHide->DailyMinute = 5;
    folder.write("filter/srep.txt", "2026-03-02 09:00:00  Creating search file list...\r\n");
    FormSet->Timer1->start();  // an earlier update is still being watched

    for (int tick = 0; tick < 3; ++tick) {  // 09:04:55, 09:05:05 (refused), 09:05:15
        clock.now = clock.now.addSecs(10);
        FormHide->Timer1Timer();
    }
    EXPECT_TRUE(folder.exists("filter/srep.txt"));
    FormSet->Timer1->stop();  // that watch ends

    // Nothing until the same minute of the next day.
    while (clock.now < QDateTime(QDate(2026, 3, 3), QTime(9, 4, 55))) {
        clock.now = clock.now.addSecs(10);
        FormHide->Timer1Timer();
    }
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(folder.exists("filter/srep.txt"));

    clock.now = clock.now.addSecs(10);  // 09:05:05 of the next day
    FormHide->Timer1Timer();
    EXPECT_TRUE(Watching());
    EXPECT_FALSE(folder.exists("filter/srep.txt"));
}

TEST_F(IndexUpdateTest, WatchEndsOnTheFourthTickThatFindsTheLogAndShowsTheHomePage) {
    InstallWaitingBuilder();
    StartForms();
    FormMain->KeywordText = "alpha";
    StartWatchDrivenByTest();

    FormSet->Timer1Timer();
    EXPECT_EQ(StatusText(), "Index is not created.");
    folder.write("filter/srep.txt", "2026-03-02 09:05:10  Create index... (1/3)   /d/a.txt\r\n");
    FormSet->Timer1Timer();
    EXPECT_EQ(StatusText(), "2026-03-02 09:05:10  Create index... (1/3)   /d/a.txt");
    EXPECT_TRUE(Watching());

    folder.write("filter/srep.txt", kUpdateLog);
    for (int tick = 1; tick <= 3; ++tick) {
        FormSet->Timer1Timer();
        EXPECT_EQ(FormSet->Timer1Tag, tick);
        EXPECT_TRUE(Watching());
        EXPECT_FALSE(FormSet->Button5->isEnabled());
        EXPECT_EQ(FormMain->KeywordText, "alpha");
    }
    EXPECT_EQ(StatusText(), "2026-03-02 09:06:10  Search index was created.(3 files)");
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 0);

    FormSet->Timer1Timer();  // the fourth
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    EXPECT_EQ(FormMain->KeywordText, "");
    // The pages are written again; the search window, never shown from the tray, starts
    // no browser for them and loads them at its first showing.
    EXPECT_TRUE(folder.read("page/main.html").contains("Search index was created.(3 files)"));
    EXPECT_EQ(FormMain->CppWebBrowser1, nullptr);
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 0);
    EXPECT_EQ(StatusText(), "2026-03-02 09:06:10  Search index was created.(3 files)");

    FormMain->show();
    EXPECT_NE(FormMain->CppWebBrowser1, nullptr);
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 1);
}

TEST_F(IndexUpdateTest, ResultsOnScreenStayWhenTheWatchEnds) {
    InstallWaitingBuilder();
    StartForms();
    FormMain->KeywordText = "alpha";
    FormMain->ResultList = {"1;;/d/a.txt;;20260302;;90510;;5;;5;;7;;0;;0"};
    folder.write("page/main.html", "results");
    StartWatchDrivenByTest();
    folder.write("filter/srep.txt", kUpdateLog);
    for (int tick = 0; tick < 4; ++tick) FormSet->Timer1Timer();
    EXPECT_FALSE(Watching());
    EXPECT_EQ(FormMain->KeywordText, "");  // the same text searches the new index
    EXPECT_EQ(folder.read("page/main.html"), "results");
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 0);
}

TEST_F(IndexUpdateTest, BuilderThatEndsWithoutALogEndsTheWatchAndItsLineStays) {
    InstallWaitingBuilder();
    StartForms();
    StartWatchDrivenByTest();
    const QByteArray stop = "2026-03-02 09:05:03  File open error. (_sindex.dat)\r\n";
    folder.write("filter/srep.txt", stop);
    FormSet->Timer1Timer();  // still running: the watch goes on
    EXPECT_TRUE(Watching());
    EXPECT_FALSE(FormSet->Button5->isEnabled());

    EndBuilder();
    FormSet->Timer1Timer();
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    EXPECT_EQ(StatusText(), "2026-03-02 09:05:03  File open error. (_sindex.dat)");
    EXPECT_EQ(folder.read("filter/srep.txt"), stop);
}

TEST_F(IndexUpdateTest, BuilderThatEndedAfterWritingItsLogStillCountsFourTicks) {
    InstallWaitingBuilder();
    StartForms();
    FormMain->ResultList = {"1;;/d/a.txt;;20260302;;90510;;5;;5;;7;;0;;0"};
    StartWatchDrivenByTest();
    folder.write("filter/srep.txt", kUpdateLog);
    EndBuilder();
    for (int tick = 1; tick <= 3; ++tick) {
        FormSet->Timer1Timer();
        EXPECT_TRUE(Watching()) << tick;
    }
    FormSet->Timer1Timer();
    EXPECT_FALSE(Watching());
    EXPECT_EQ(FormSet->Timer1Tag, 4);
}

TEST_F(IndexUpdateTest, ShowingTheDialogLongAfterAnUpdateShowsItsSummaryAndTheHomePage) {
    StartForms();
    folder.write("filter/quorvel.ini", "[Common]\r\nReindex=update\r\n");
    folder.write("filter/srep.txt", kUpdateLog);
    FormMain->KeywordText = "alpha";
    FormSet->Button5->setEnabled(false);
    FormSet->show();  // its last step is one watcher tick, with Tag still 5 from creation
    EXPECT_EQ(StatusText(), "2026-03-02 09:06:10  Search index was created.(3 files)");
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    EXPECT_EQ(FormMain->KeywordText, "");
    EXPECT_TRUE(folder.read("page/main.html").contains("Search index was created.(3 files)"));
    EXPECT_EQ(FormMain->CppWebBrowser1, nullptr);  // no browser for a window not shown
}

TEST_F(IndexUpdateTest, UpdateIndexJustNowSavesAsOkDoesAndKeepsTheDialogOpen) {
    InstallWaitingBuilder();
    StartForms();
    folder.write("filter/quorvel.ini", "[Common]\r\nReindex=update\r\n");
    FormSet->show();
    FormSet->CheckBox7->setChecked(true);  // .txt
    FormSet->RadioButton2->setChecked(true);
    FormSet->Edit3->setText("9");
    FormSet->Edit4->setText("5");
    FormSet->CheckBox13->setChecked(true);
    FormSet->CheckBox12->setChecked(true);
    FormHide->MinuteCounter = 20;
    FormHide->LastMinuteText = "10:20";

    FormSet->Button5->click();
    EXPECT_TRUE(FormSet->isVisible());
    EXPECT_TRUE(Watching());
    EXPECT_EQ(FormHide->ScheduleType, 2);  // adopted at once, as after OK
    EXPECT_EQ(FormHide->DailyHour, 9);
    EXPECT_EQ(FormHide->StayInTray, 1);
    EXPECT_EQ(FormHide->MinuteCounter, 20);  // a new schedule does not restart the count
    EXPECT_EQ(FormHide->LastMinuteText, "10:20");
    const QByteArray fendrikIni = folder.read("fendrik.ini");
    const QByteArray quorvelIni = folder.read("filter/quorvel.ini");
    EXPECT_TRUE(quorvelIni.contains("Reindex=full")) << quorvelIni.toStdString();

    // A scheduled update before the next OK rebuilds as well: the start saves nothing.
    EndBuilder();
    FormSet->Timer1->stop();
    ASSERT_EQ(FormHide->StartIndexUpdate(), 1);
    EXPECT_EQ(folder.read("filter/quorvel.ini"), quorvelIni);

    // OK over the same controls writes the same bytes into both files.
    FormSet->CheckBox12->setChecked(true);  // the start unticked it
    FormSet->Button1->click();
    EXPECT_FALSE(FormSet->isVisible());
    EXPECT_EQ(folder.read("fendrik.ini"), fendrikIni);
    EXPECT_EQ(folder.read("filter/quorvel.ini"), quorvelIni);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(IndexUpdateTest, UpdateIndexJustNowStartsNothingWhenFendrikIniCannotBeWritten) {
    InstallWaitingBuilder();
    StartForms();
    folder.makeFolder("fendrik.ini");  // a folder where the file should be
    folder.write("filter/quorvel.ini", "[Common]\r\nReindex=update\r\n");
    folder.write("filter/srep.txt", kUpdateLog);
    FormSet->show();
    FormSet->CheckBox12->setChecked(true);

    FormSet->Button5->click();
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].contains("fendrik.ini")) << Errors()[0].toStdString();
    // The error ends the handler: neither the settings nor an update with stale ones.
    EXPECT_EQ(folder.read("filter/quorvel.ini"), "[Common]\r\nReindex=update\r\n");
    EXPECT_FALSE(Watching());
    EXPECT_EQ(FormHide->IndexBuilder, nullptr);
    EXPECT_TRUE(folder.exists("filter/srep.txt"));
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    EXPECT_TRUE(FormSet->CheckBox12->isChecked());
    EXPECT_TRUE(FormSet->isVisible());
}

// The real programs, copied into the program folder as the build lays them out.
void InstallPrograms(const TempProgramFolder& folder, bool withConverter) {
    QStringList programs{"quorvel"};
    if (withConverter) programs.append("xdoc2txt");
    for (const QString& program : programs) {
        ASSERT_TRUE(QFile::copy(DistFolder() + "filter/" + program, folder.filter() + program))
            << program.toStdString();
    }
}

constexpr int kDocuments = 250;

// The local time and blanks that begin every status line.
const QString kStampPattern = R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  )";

// Whether a status-bar text is a progress line of an update over kDocuments documents
// in the folder docs.
bool IsProgressLine(const QString& text, const TempFolder& docs) {
    const QRegularExpression progress(
        kStampPattern + QStringLiteral(R"(Create index\.\.\. \(\d+/%1\)   %2d\d/note\d+\.txt$)")
                            .arg(kDocuments)
                            .arg(QRegularExpression::escape(docs.path())));
    return progress.match(text).hasMatch();
}

class UpdateIndexJustNow : public IndexUpdateTest {
protected:
    // Shows the dialog over the settings files and presses "Update Index Just Now".
    void Press() {
        StartForms();
        QObject::connect(FormSet->StatusBar1, &QStatusBar::messageChanged,
                         [this](const QString& text) { shown.append(text); });
        FormSet->show();
        FormSet->CheckBox12->setChecked(true);  // Rebuild Index
        FormSet->Button5->click();
    }

    TempFolder docs;
    QStringList shown;  // every text of the status bar, in order
};

TEST_F(UpdateIndexJustNow, SavesBothFilesRunsTheBuilderAndShowsItsLogOnTheHomePage) {
    InstallPrograms(folder, true);
    for (int i = 1; i <= kDocuments; ++i)
        docs.write(QStringLiteral("d%1/note%2.txt").arg(i % 4).arg(i),
                   QStringLiteral("note number %1 about alpha\r\n").arg(i).toUtf8());
    docs.write("skip.pdf", "%PDF-1.4\n");
    folder.write("filter/quorvel.ini", TxtIndexSettings(docs.path(), "update"));
    // A run over these documents may end within one watcher tick. Holding the status
    // file's last-message lock, as a run that ends holds it, keeps the builder before
    // its update log with its last progress line written, until a tick has shown it.
    platform::ExclusiveFileLock lastMessage;
    ASSERT_EQ(lastMessage.tryLock(folder.filter() + QLatin1String(kStatusLockFileName)),
              platform::ExclusiveFileLock::Result::Locked);
    Press();

    EXPECT_TRUE(FormSet->isVisible());  // the dialog stays open
    EXPECT_TRUE(folder.exists("fendrik.ini"));
    // The start unticks the box but does not save it: until the next OK a scheduled
    // update rebuilds as well.
    EXPECT_TRUE(folder.read("filter/quorvel.ini").contains("Reindex=full"));
    EXPECT_FALSE(FormSet->CheckBox12->isChecked());
    EXPECT_FALSE(FormSet->Button5->isEnabled());
    EXPECT_TRUE(Watching());
    const auto builder = FormHide->IndexBuilder;
    ASSERT_NE(builder, nullptr);

    // A second press during the watch saves again but starts nothing.
    FormSet->Button5Click();
    EXPECT_EQ(FormHide->IndexBuilder, builder);

    ASSERT_TRUE(WaitFor([this] { return IsProgressLine(StatusText(), docs); }))
        << shown.join('\n').toStdString();
    EXPECT_TRUE(Watching());
    lastMessage.unlock();

    ASSERT_TRUE(WaitFor([] { return !Watching(); })) << shown.join('\n').toStdString();
    const QRegularExpression listing(kStampPattern + R"(Creating search file list\.\.\.$)");
    const QRegularExpression summary(
        kStampPattern +
        QStringLiteral(R"(Search index was created\.\(%1 files\)$)").arg(kDocuments));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(summary.match(shown.last()).hasMatch()) << shown.last().toStdString();
    int progressLines = 0;
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (IsProgressLine(shown[i], docs)) {
            ++progressLines;
            continue;
        }
        EXPECT_TRUE(shown[i] == "Index is not created." || listing.match(shown[i]).hasMatch())
            << shown[i].toStdString();
    }
    EXPECT_GE(progressLines, 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    const QByteArray home = folder.read("page/main.html");
    EXPECT_TRUE(home.contains("[Update Log]")) << home.toStdString();
    EXPECT_TRUE(home.contains(
        QStringLiteral("Search index was created.(%1 files)").arg(kDocuments).toUtf8()));
    EXPECT_TRUE(folder.exists("filter/sindexi.dat"));
    // The second press saved the dialog as it stood then, with the box unticked.
    EXPECT_TRUE(folder.read("filter/quorvel.ini").contains("Reindex=update"));
}

TEST_F(UpdateIndexJustNow, ConverterMissingEndsTheWatchWithItsMessage) {
    InstallPrograms(folder, false);
    docs.write("a.txt", "alpha\r\n");
    folder.write("filter/quorvel.ini", TxtIndexSettings(docs.path(), "update"));
    Press();
    ASSERT_TRUE(WaitFor([] { return !Watching(); })) << shown.join('\n').toStdString();
    EXPECT_TRUE(StatusText().endsWith("  xdoc2txt does not install."))
        << StatusText().toStdString();
    EXPECT_TRUE(FormSet->Button5->isEnabled());
    EXPECT_GT(FormSet->Timer1Tag, 3);
}

// A run refused because another holds the lock ends the watch without a log; the other
// run's log, found by a later showing of the dialog, is then a finished update like any
// other: nothing disables the button with no watch running.
TEST_F(UpdateIndexJustNow, AWatchRefusedByAnotherRunLeavesTheCountAboveThree) {
    InstallPrograms(folder, false);
    platform::ExclusiveFileLock otherRun;
    ASSERT_EQ(otherRun.tryLock(folder.filter() + "quorvel.lock"),
              platform::ExclusiveFileLock::Result::Locked);
    StartForms();
    FormMain->KeywordText = "alpha";
    ASSERT_EQ(FormHide->StartIndexUpdate(), 1);
    ASSERT_TRUE(WaitFor([] { return !Watching(); })) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains("already")) << StatusText().toStdString();
    EXPECT_GT(FormSet->Timer1Tag, 3);
    EXPECT_EQ(FormMain->KeywordText, "alpha");

    folder.write("filter/srep.txt", kUpdateLog);  // the other run finishes
    folder.write("filter/quorvel.ini", "[Common]\r\nReindex=update\r\n");
    for (int showing = 1; showing <= 4; ++showing) {
        FormSet->show();
        EXPECT_EQ(StatusText(), "2026-03-02 09:06:10  Search index was created.(3 files)");
        EXPECT_TRUE(FormSet->Button5->isEnabled()) << showing;
        EXPECT_FALSE(Watching());
        EXPECT_EQ(FormMain->KeywordText, "") << showing;
        FormSet->hide();
    }
    EXPECT_TRUE(folder.read("page/main.html").contains("Search index was created.(3 files)"));
}

}  // namespace
