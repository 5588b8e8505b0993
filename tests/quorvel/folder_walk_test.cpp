// The walk over small trees made by the tests: which files are listed, in which order,
// with which fields, and what it does with links, odd names and unlistable folders.
#include "quorvel/folder_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <functional>
#include <vector>

#include "tests/quorvel/test_time.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

void Touch(const QString& path, const QByteArray& bytes = "x") {
    testing_support::WriteFileBytes(path, bytes);
}

void SetLastWrite(const QString& path, qint64 seconds) {
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                      {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Paths of the entries (the text before the first ";;").
QStringList Paths(const QStringList& fileList) {
    QStringList paths;
    for (const QString& entry : fileList) paths.append(entry.section(QStringLiteral(";;"), 0, 0));
    return paths;
}

// The same, sorted.
QStringList SortedPaths(const QStringList& fileList) {
    QStringList paths = Paths(fileList);
    paths.sort();
    return paths;
}

// The files below folder in the order the walk must give them: depth first, each folder
// in the order the file system lists it; filtered by keep.
void ExpectedOrder(const QString& folder, const QStringList& keep, QStringList& out) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            ExpectedOrder(path + "/", keep, out);
        else if (keep.contains(path))
            out.append(path);
    }
}

IndexRunState StateFor(const TempFolder& root, const QStringList& types,
                       const QStringList& excludes = {}) {
    IndexRunState state;
    state.FileTypeList = types;
    state.ExcludeList = excludes;
    state.ExeFolder = root.file("prog/filter/");
    return state;
}

TEST(ScanFolder, ListsTypesAndLeavesOutExcludedPlacesInWalkOrder) {
    TempFolder root;
    const QString r = root.path();
    for (const char* name : {"a.txt",
                             "Report.DOC",
                             "x.PDF",
                             "noext",
                             "dir.txt/plain",
                             "archive.tar.gz",
                             ".hidden.txt",
                             "sub/b.txt",
                             "sub/deeper/c.txt",
                             "sub/deeper/d.doc",
                             "Skip/x.txt",
                             "skip/deep/z.txt",
                             "skipper/y.txt",
                             "prog/p.txt",
                             "prog/filter/f.txt",
                             "prog/page/index.txt",
                             "home/.local/share/Trash/files/t.txt",
                             "memo.txt",
                             "memo.txt.bak",
                             "empty/",
                             "onlyfolders/a/b/"}) {
        if (QByteArray(name).endsWith('/'))
            root.makeFolder(name);
        else
            Touch(root.file(name));
    }
    IndexRunState state =
        StateFor(root, {".doc", ".txt", ".gz", ".PDF", ".bak"}, {r + "SKIP/", r + "memo.txt"});
    ScanFolder(state, r);

    const QStringList listed = {
        r + "a.txt",     r + "Report.DOC",       r + "archive.tar.gz",   r + ".hidden.txt",
        r + "sub/b.txt", r + "sub/deeper/c.txt", r + "sub/deeper/d.doc", r + "skipper/y.txt"};
    QStringList expected;
    ExpectedOrder(r, listed, expected);
    ASSERT_EQ(expected.size(), listed.size());
    EXPECT_EQ(Paths(state.FileList), expected);
}

TEST(ScanFolder, EntryFieldsAreUtcTimeAndSizeAsListed) {
    TempFolder root;
    Touch(root.file("memo.txt"), QByteArray(1234, 'm'));
    Touch(root.file("zone.txt"), "12345");
    SetLastWrite(root.file("memo.txt"), test_time::UtcSeconds(2013, 1, 5, 9, 7, 3));
    IndexRunState state = StateFor(root, {".txt"});
    {
        // 08:30 on 1 January 2013 in a zone nine hours ahead of UTC; the walk runs there.
        test_time::ScopedTimeZone nineHoursAhead("JST-9");
        SetLastWrite(root.file("zone.txt"), test_time::LocalSeconds(2013, 1, 1, 8, 30, 0));
        ScanFolder(state, root.path());
    }

    QStringList entries = state.FileList;
    entries.sort();
    EXPECT_EQ(entries, QStringList({root.file("memo.txt") + ";;20130105;;90703;;1234",
                                    root.file("zone.txt") + ";;20121231;;233000;;5"}));
}

TEST(ScanFolder, AFiveGibibyteSparseFileGetsItsSizeModulo2To32) {
    TempFolder root;
    const QByteArray path = QFile::encodeName(root.file("big.txt"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const bool sized = ftruncate(fd, 5LL << 30) == 0;
    struct stat st {};
    fstat(fd, &st);
    ::close(fd);
    if (!sized || st.st_blocks * 512LL > (1LL << 20))
        GTEST_SKIP() << "this file system cannot hold a sparse file";
    IndexRunState state = StateFor(root, {".txt"});
    ScanFolder(state, root.path());
    ASSERT_EQ(state.FileList.size(), 1);
    EXPECT_TRUE(state.FileList[0].endsWith(";;1073741824")) << state.FileList[0].toStdString();
}

TEST(ScanFolder, LinksLoopsAndOddNames) {
    TempFolder root;
    const QString r = root.path();
    Touch(root.file("sub/b.txt"));
    Touch(root.file("in;;name.txt"));
    Touch(root.file("line\nbreak.txt"));
    Touch(root.file("\xe6\x97\xa5\xe6\x9c\xac.txt"));
    const QByteArray rb = QFile::encodeName(r);
    ASSERT_EQ(symlink(rb.constData(), (rb + "sub/loop").constData()), 0);  // back to the top
    ASSERT_EQ(symlink((rb + "sub/b.txt").constData(), (rb + "link.txt").constData()), 0);
    ASSERT_EQ(symlink((rb + "nowhere.txt").constData(), (rb + "dangling.txt").constData()), 0);
    ASSERT_EQ(symlink("/proc", (rb + "proc").constData()), 0);  // /proc/self/root leads to /
    ASSERT_EQ(mkfifo((rb + "pipe.txt").constData(), 0600), 0);
    // A name that is not UTF-8, and a folder whose name is not, with a file inside. The
    // temporary folder cannot remove such names itself.
    struct RemoveOddNames {
        QByteArray r;
        ~RemoveOddNames() {
            unlink((r + "bad\xff.txt").constData());
            unlink((r + "dir\xfe/inner.txt").constData());
            rmdir((r + "dir\xfe").constData());
        }
    } removeOddNames{rb};
    const int fd = ::open((rb + "bad\xff.txt").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(mkdir((rb + "dir\xfe").constData(), 0755), 0);
    const int inner = ::open((rb + "dir\xfe/inner.txt").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(inner, 0);
    ::close(inner);

    IndexRunState state = StateFor(root, {".txt"});
    ScanFolder(state, r);
    const QStringList paths = SortedPaths(state.FileList);
    EXPECT_EQ(paths, QStringList({r + "link.txt", r + "sub/b.txt",
                                  r + QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac.txt")}));
}

TEST(ScanFolder, SearchFoldersThatAreMissingLackTheirSlashOrComeTwice) {
    TempFolder root;
    Touch(root.file("docs/a.txt"));
    Touch(root.file("docs/b.txt"));
    Touch(root.file("docs2/c.txt"));
    IndexRunState state = StateFor(root, {".txt"});
    ScanFolder(state, root.file("missing/"));
    ScanFolder(state, root.file("docs/a.txt/"));  // a file, not a folder
    const QString current = QDir::currentPath();
    QDir::setCurrent(root.path());
    ScanFolder(state, QStringLiteral("docs/"));  // relative: not walked from the current folder
    QDir::setCurrent(current);
    EXPECT_TRUE(state.FileList.isEmpty());

    ScanFolder(state, root.file("docs"));  // walked as docs/, not as every docs* beside it
    const QStringList once = Paths(state.FileList);
    QStringList sorted = once;
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({root.file("docs/a.txt"), root.file("docs/b.txt")}));
    ScanFolder(state, root.file("docs/"));
    EXPECT_EQ(Paths(state.FileList), once + once);
}

TEST(ScanFolder, OperatingSystemTreesAreLeftOut) {
    IndexRunState state;
    state.FileTypeList = {".0", ".1", ".2", ".gz", ".txt", ".h", ".null"};
    ScanFolder(state, QStringLiteral("/dev/"));
    ScanFolder(state, QStringLiteral("/proc/sys/kernel/"));
    if (QFileInfo::exists(QStringLiteral("/usr/share/common-licenses/")))
        ScanFolder(state, QStringLiteral("/usr/share/common-licenses/"));
    EXPECT_TRUE(state.FileList.isEmpty()) << state.FileList.join('\n').toStdString();
}

// Runs ScanFolder(state, folder) in a child process after prepare (which may give up
// privileges or change the root folder, and says whether it could); returns the listed
// paths, sorted, or one line saying what failed.
QStringList WalkInChild(IndexRunState state, const QString& folder,
                        const std::function<bool()>& prepare) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!prepare()) _exit(1);
        ScanFolder(state, folder);
        const QByteArray out = Paths(state.FileList).join('\n').toUtf8();
        const bool written = write(pipeFds[1], out.constData(), out.size()) == out.size();
        _exit(written ? 0 : 1);
    }
    ::close(pipeFds[1]);
    QByteArray out;
    char chunk[4096];
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, got);
    ::close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the walk in the child failed"};
    QStringList paths = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    paths.sort();
    return paths;
}

// Runs the walk over root as an unprivileged user when the test runs as root (root
// reads any folder); returns the listed paths, sorted.
QStringList WalkWithoutPrivileges(const TempFolder& root) {
    IndexRunState state = StateFor(root, {".txt"});
    if (geteuid() != 0) {
        ScanFolder(state, root.path());
        return SortedPaths(state.FileList);
    }
    chmod(QFile::encodeName(root.path()).constData(), 0755);
    return WalkInChild(state, root.path(), [] {
        constexpr uid_t kNobody = 65534;
        return setgid(kNobody) == 0 && setuid(kNobody) == 0;
    });
}

TEST(ScanFolder, AFolderWithoutPermissionAddsNothing) {
    TempFolder root;
    Touch(root.file("open/a.txt"));
    Touch(root.file("locked/l.txt"));
    Touch(root.file("z.txt"));
    const QByteArray locked = QFile::encodeName(root.file("locked"));
    ASSERT_EQ(chmod(locked.constData(), 0), 0);
    const QStringList paths = WalkWithoutPrivileges(root);
    chmod(locked.constData(), 0755);
    EXPECT_EQ(paths, QStringList({root.file("open/a.txt"), root.file("z.txt")}));
}

// A folder too deep to be named in one path (past PATH_MAX) cannot be listed, also by
// root: the walk leaves it out and goes on with the rest.
TEST(ScanFolder, AFolderTooDeepToBeListedAddsNothingAndTheWalkGoesOn) {
    TempFolder root;
    Touch(root.file("z.txt"));
    const QByteArray part(200, 'd');
    constexpr int kDepth = 25;  // about 5,000 bytes of path
    int fd = ::open(QFile::encodeName(root.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int level = 0; level < kDepth; ++level) {
        ASSERT_EQ(mkdirat(fd, part.constData(), 0755), 0);
        const int next = openat(fd, part.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        if (level == 2 || level == kDepth - 1) {
            const int file = openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(file, 0);
            ::close(file);
        }
    }
    ::close(fd);

    IndexRunState state = StateFor(root, {".txt"});
    ScanFolder(state, root.path());
    const QStringList paths = SortedPaths(state.FileList);
    const QString shallow = root.path() + QString(part + "/").repeated(3) + "deep.txt";
    EXPECT_EQ(paths, QStringList({shallow, root.file("z.txt")}));

    // The temporary folder cannot remove what lies past PATH_MAX: take it down here.
    fd = ::open(QFile::encodeName(root.path()).constData(), O_RDONLY | O_DIRECTORY);
    std::vector<int> chain{fd};
    for (int level = 0; level < kDepth; ++level)
        chain.push_back(openat(chain.back(), part.constData(), O_RDONLY | O_DIRECTORY));
    for (int level = kDepth; level > 0; --level) {
        unlinkat(chain[level], "deep.txt", 0);
        ::close(chain[level]);
        unlinkat(chain[level - 1], part.constData(), AT_REMOVEDIR);
    }
    ::close(fd);
}

// Below a link to the root folder ("everything" -> "/", as Wine's z: drive is), paths no
// longer begin with /proc/ and the like, yet the root's proc, sys and dev must not be
// entered. The child makes the test folder its root, so that a proc/ folder of the
// test's own stands where /proc would.
TEST(ScanFolder, ALinkToTheRootLeadsNotIntoItsProcSysAndDev) {
    if (geteuid() != 0) GTEST_SKIP() << "changing the root folder needs root";
    TempFolder root;
    Touch(root.file("docs/a.txt"));
    Touch(root.file("other/o.txt"));
    for (const char* tree : {"proc", "sys", "dev"})
        Touch(root.file(QString::fromLatin1(tree) + "/x.txt"));
    const QByteArray rb = QFile::encodeName(root.path());
    ASSERT_EQ(symlink("/", (rb + "docs/everything").constData()), 0);
    IndexRunState state;
    state.FileTypeList = {".txt"};
    state.ExeFolder = QStringLiteral("/prog/filter/");
    const QStringList paths = WalkInChild(state, QStringLiteral("/docs/"), [&] {
        return chroot(rb.constData()) == 0 && chdir("/") == 0;
    });
    EXPECT_EQ(paths, QStringList({"/docs/a.txt", "/docs/everything/other/o.txt"}));
}

}  // namespace
