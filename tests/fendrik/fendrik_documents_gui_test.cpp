// The OPEN and SAVE commands of the result page, through the search window's seams.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "tests/fendrik/fendrik_forms_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scoped_umask.h"

namespace {

using testing_support::FendrikForms;
using testing_support::TempFolder;
using testing_support::TempProgramFolder;

// Builds one result line of nine fields joined by ";;", with the path as the second field and its
// UTF-8 byte count as the seventh. For example, "/tmp/a.txt" gives
// "3;;/tmp/a.txt;;2013122;;9703;;4;;5;;10;;0;;0".
QString ResultLineFor(const QString& path) {
    return "3;;" + path + ";;2013122;;9703;;4;;5;;" + QString::number(path.toUtf8().size()) +
           ";;0;;0";
}

// Hands the browser's before-navigate handler the file URL of page/main.html with the query
// appended, and returns the cancel flag the handler leaves. The tests expect true for every OPEN
// and SAVE query, including those that name no result line.
bool Navigate(const TempProgramFolder& folder, const QString& query) {
    bool cancel = false;
    FormMain->CppWebBrowser1BeforeNavigate2(
        QUrl::fromLocalFile(folder.file("page/main.html")).toString(QUrl::FullyEncoded) + query,
        cancel);
    return cancel;
}

// The forms are made with one argument, so the search window stays hidden. The seams record each
// program start and each save dialog instead of running them, and the save dialog answers with
// saveChoice_.
class DocumentCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The document must exist before a result line refers to it; other.txt is never written.
        documents_.write(kName, "document bytes");
        // NUM picks from these two lines counting from 0, so NUM=1 is the document and NUM=2 is
        // past the end.
        FormMain->ShownList = {ResultLineFor(documents_.file("other.txt")),
                               ResultLineFor(Document())};
        // Records the opener and its argument list, and reports the start as successful.
        FormMain->StartProgram = [this](const QString& program, const QStringList& arguments) {
            started_.append(program);
            arguments_.append(arguments);
            return true;
        };
        // Records the path the dialog opens on. An empty saveChoice_ stands for a cancelled
        // dialog, and a set one for the path the user chose.
        FormMain->SaveDialog1 = [this](QWidget*, const QString& path) {
            dialogPaths_.append(path);
            return saveChoice_;
        };
    }
    QString Document() const { return documents_.file(kName); }

    // A command whose save dialog, if any, must run only after the navigation callback
    // has returned (a dialog's event loop must not run inside it); returns Cancel.
    bool NavigateThenLetTheDialogRun(const QString& query) {
        // The count is taken first, so a dialog that opened inside the callback shows up as a
        // change.
        const qsizetype dialogsBefore = dialogPaths_.size();
        const bool cancel = Navigate(folder_, query);
        EXPECT_EQ(dialogPaths_.size(), dialogsBefore) << "a dialog ran inside the callback";
        // Runs what the command posted: the dialog, and after it the copy.
        QCoreApplication::processEvents();
        return cancel;
    }

    // The name begins with "-" and holds spaces, both kinds of quote and "$(...)". The OPEN test
    // checks that its whole path still reaches the opener as one list element.
    static constexpr const char* kName = "-n a b \"q\" 'x' $(true).txt";
    TempProgramFolder folder_;
    // Declared after folder_, so the forms are made on an existing folder and are deleted before
    // it goes.
    FendrikForms forms_{folder_, 2};
    TempFolder documents_;
    QStringList started_;
    QList<QStringList> arguments_;
    QStringList dialogPaths_;
    // Stays empty until a test sets it, which makes the dialog count as cancelled.
    std::optional<QString> saveChoice_;
};

TEST_F(DocumentCommands, OpenHandsThePathToTheOpenerAsOneArgument) {
    EXPECT_TRUE(Navigate(folder_, "?COM=OPEN&NUM=1"));
    ASSERT_EQ(arguments_.size(), 1);
    EXPECT_EQ(arguments_.first(), QStringList{Document()});
    EXPECT_FALSE(started_.first().isEmpty());
}

TEST_F(DocumentCommands, OpenOrSaveOfNoResultLineDoesNothingButCancel) {
    // In order: past the last line, negative, not a number, far past the end, and no NUM at all.
    // Each must cancel and neither start a program nor open a dialog.
    for (const char* query :
         {"?COM=OPEN&NUM=2", "?COM=OPEN&NUM=-1", "?COM=OPEN&NUM=x", "?COM=SAVE&NUM=7", "?COM=SAVE"})
        EXPECT_TRUE(NavigateThenLetTheDialogRun(query)) << query;
    EXPECT_TRUE(arguments_.isEmpty());
    EXPECT_TRUE(dialogPaths_.isEmpty());
}

TEST_F(DocumentCommands, CancelledSaveCopiesNothing) {
    EXPECT_TRUE(NavigateThenLetTheDialogRun("?COM=SAVE&NUM=1"));
    EXPECT_EQ(dialogPaths_, QStringList{Document()});  // the dialog opens on the document
    // The document's folder holds only the document, so nothing was copied anywhere.
    EXPECT_EQ(QDir(documents_.path()).entryList(QDir::Files), QStringList{kName});
}

TEST_F(DocumentCommands, SaveCopiesAndReplacesAnExistingTargetWhole) {
    TempFolder target;
    // The old target is longer than "document bytes", so a copy that wrote over it without
    // shortening it would leave its tail behind.
    target.write("copy.txt", "an older and much longer file that must not shine through");
    saveChoice_ = target.file("copy.txt");
    EXPECT_TRUE(NavigateThenLetTheDialogRun("?COM=SAVE&NUM=1"));
    EXPECT_EQ(target.read("copy.txt"), "document bytes");
    // Only copy.txt is left, with no temporary file beside it.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{"copy.txt"});  // no leftovers
    EXPECT_EQ(documents_.read(kName), "document bytes");
}

// A saved copy of a document only its owner may read is its owner's alone too, whatever
// the umask, also over a file that everyone could read.
TEST_F(DocumentCommands, SaveOfAPrivateDocumentGivesAPrivateCopy) {
    // The source is made owner-only before any save.
    chmod(QFile::encodeName(Document()).constData(), 0600);
    // The save runs under a permissive umask and under the usual 022, and the copy must come out
    // 0600 under both.
    for (const mode_t mask : {mode_t{000}, mode_t{022}}) {
        TempFolder target;
        target.write("replaced.txt", "everyone's");
        // An existing target that everyone may read must still end up 0600, so the replaced file's
        // mode is not carried over.
        chmod(QFile::encodeName(target.file("replaced.txt")).constData(), 0666);
        const testing_support::ScopedUmask umask(mask);
        // One target is created new and one replaces an existing file.
        for (const char* name : {"new.txt", "replaced.txt"}) {
            saveChoice_ = target.file(name);
            EXPECT_TRUE(NavigateThenLetTheDialogRun("?COM=SAVE&NUM=1"));
            EXPECT_EQ(target.read(name), "document bytes") << name;
            EXPECT_EQ(testing_support::FileMode(QFile::encodeName(target.file(name)).constData()),
                      0600u)
                << name << " under umask 0" << mask;
        }
    }
}

TEST_F(DocumentCommands, SavingTheDocumentOntoItselfLeavesItUntouched) {
    // The modification time is moved 30 days back, so any rewrite shows as a changed time even
    // within the same second.
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    {
        QFile document(Document());
        ASSERT_TRUE(document.open(QIODevice::ReadWrite));
        ASSERT_TRUE(document.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Gives the document a second name through a symlink.
    ASSERT_TRUE(QFile::link(Document(), documents_.file("link.txt")));
    // The folder x makes "x/../" plus the name resolve to the document itself; documents_.path()
    // ends in a slash.
    documents_.makeFolder("x");
    const auto modified = [this] { return QFileInfo(Document()).lastModified(); };
    const QDateTime before = modified();
    // The same file chosen three ways: by its own path, through the link, and through "..". None
    // of them may be written.
    for (const QString& choice :
         {Document(), documents_.file("link.txt"), documents_.path() + "x/../" + kName}) {
        saveChoice_ = choice;
        EXPECT_TRUE(NavigateThenLetTheDialogRun("?COM=SAVE&NUM=1"));
        EXPECT_EQ(modified(), before) << choice.toStdString();
        EXPECT_EQ(documents_.read(kName), "document bytes");
        // The link must still be a link, not replaced by a regular copy.
        EXPECT_TRUE(QFileInfo(documents_.file("link.txt")).isSymLink());
    }
}

TEST_F(DocumentCommands, SaveOfAVanishedDocumentLeavesTheTargetAlone) {
    TempFolder target;
    target.write("copy.txt", "keep me");
    saveChoice_ = target.file("copy.txt");
    // The source is removed after its result line was set up, and SaveDocumentAs is called
    // directly. The target must keep its bytes and gain no temporary file.
    QFile::remove(Document());
    EXPECT_EQ(FormMain->SaveDocumentAs(Document()), 1);
    EXPECT_EQ(target.read("copy.txt"), "keep me");
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{"copy.txt"});
}

TEST_F(DocumentCommands, SaveOntoAFullDiskKeepsTheTargetAndShowsTheErrorBox) {
    TempFolder target;
    target.write("copy.txt", "keep me");
    saveChoice_ = target.file("copy.txt");
    {
        // The copy is made once the dialog has run, after the navigation callback.
        testing_support::FileSizeLimit full(4);
        // The limit must still hold when the copy runs after the callback, so both the navigation
        // and the wait stay inside its scope.
        EXPECT_TRUE(NavigateThenLetTheDialogRun("?COM=SAVE&NUM=1"));
        // The error reaches the error box later, from the event loop, so the test waits for it.
        testing_support::WaitFor([this] { return !forms_.errors.isEmpty(); });
    }
    // The error names the target, and the target keeps its old bytes.
    EXPECT_EQ(forms_.errors,
              QStringList{"Cannot create file \"" + target.file("copy.txt") + "\"."});
    EXPECT_EQ(target.read("copy.txt"), "keep me");
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{"copy.txt"});
}

}  // namespace
