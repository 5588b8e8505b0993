// The search window end to end, in the real browser view: an index that the built
// index builder made from a small tree, a word typed into the search field and sent
// with Enter, the result page in the view, a sort link and a page link followed by
// clicks, and an OPEN link that reaches the opener while the view keeps its page.
// A screenshot of the window with results is left in the build folder.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointF>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

#include "fendrik/browser/browser_view.h"
#include "tests/fendrik/fendrik_forms_fixture.h"

namespace {

using testing_support::FendrikForms;
using testing_support::RunEventLoopFor;
using testing_support::TempFolder;
using testing_support::TempProgramFolder;
using testing_support::WaitFor;

constexpr int kAppleDocuments = 104;

// Runs script in the page's own isolated world (page scripts stay off) and waits for
// its value.
QVariant RunScript(QWebEnginePage* page, const QString& script) {
    QVariant value;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
        value = result;
        done = true;
    });
    WaitFor([&] { return done; });
    return value;
}

// The centre, in view coordinates, of the element that finder (a JavaScript expression
// over the frame's document "d") names inside frame; null when there is none.
std::optional<QPointF> ElementCentre(QWebEnginePage* page, const QString& frame,
                                     const QString& finder) {
    const QString script =
        QStringLiteral(
            "(function() {"
            "  var f = document.getElementsByName('%1')[0];"
            "  var d = f.contentDocument;"
            "  var e = %2;"
            "  if (!e) return null;"
            "  var fr = f.getBoundingClientRect(), r = e.getBoundingClientRect();"
            "  return [fr.left + r.left + r.width / 2, fr.top + r.top + r.height / 2];"
            "})()")
            .arg(frame, finder);
    const QVariantList point = RunScript(page, script).toList();
    if (point.size() != 2) return std::nullopt;
    return QPointF(point[0].toDouble(), point[1].toDouble());
}

QString FrameText(QWebEnginePage* page, const QString& frame) {
    return RunScript(page, QStringLiteral("document.getElementsByName('%1')[0]"
                                          ".contentDocument.body.innerText")
                               .arg(frame))
        .toString();
}

void Click(QWidget* target, QPointF point, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, point, target->mapToGlobal(point), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, target->mapToGlobal(point), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void TypeKey(QWidget* target, int key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void TypeWord(QWidget* target, const QString& word) {
    for (const QChar c : word) TypeKey(target, Qt::Key_A + (c.toLatin1() - 'a'), QString(c));
}

// A program folder with the built index builder, a stand-in converter that passes a
// text file through, and an index of a small tree made by one run.
bool MakeIndexedProgramFolder(const TempProgramFolder& program, const TempFolder& documents) {
    const QString builder = testing_support::DistFolder() + "filter/quorvel";
    if (!QFile::copy(builder, program.file("filter/quorvel"))) return false;
    program.writeExecutable("filter/xdoc2txt", "#!/bin/sh\ncat \"$2\"\n");
    for (int i = 1; i <= kAppleDocuments; ++i)
        documents.write(QStringLiteral("notes/apple-%1.txt").arg(i, 3, 10, QLatin1Char('0')),
                        "An apple a day, note " + QByteArray::number(i) + ".\n");
    documents.write("cherry & apple.txt", "Apple and cherry: two apples in one <tart>.\n");
    documents.write("banana.txt", "Only a banana here.\n");
    program.write("filter/quorvel.ini",
                  testing_support::TxtIndexSettings(documents.path(), "full"));
    const auto run = testing_support::RunProgram(program.file("filter/quorvel"), {"-j"}, 120000);
    return run.finished && program.exists("filter/sindexi.dat");
}

// Clicks into the search field of the view's page, types word and presses Enter; true
// once the search window has taken the search.
bool SubmitSearch(QWebEnginePage* page, QWidget* input, const QString& word) {
    const QString field = "d.getElementsByName('KEYWORD')[0]";
    if (!WaitFor([&] { return ElementCentre(page, "FrTop", field).has_value(); })) return false;
    Click(input, *ElementCentre(page, "FrTop", field));
    TypeWord(input, word);
    TypeKey(input, Qt::Key_Return, "\r");
    return WaitFor([&] { return FormMain->KeywordText == word; });
}

// Waits for the link of frame whose text is text and clicks it; false when none comes.
bool ClickLink(QWebEnginePage* page, QWidget* input, const QString& frame, const QString& text) {
    const QString finder =
        QStringLiteral("[...d.links].find(a => a.textContent == '%1')").arg(text);
    if (!WaitFor([&] { return ElementCentre(page, frame, finder).has_value(); })) return false;
    Click(input, *ElementCentre(page, frame, finder));
    return true;
}

TEST(FendrikBrowser, SearchSortPageAndOpenInTheRealView) {
    if (!QFile::exists(testing_support::DistFolder() + "filter/quorvel"))
        GTEST_SKIP() << "the index builder filter/quorvel is not built";
    TempProgramFolder program;
    TempFolder documents;
    ASSERT_TRUE(MakeIndexedProgramFolder(program, documents))
        << program.read("filter/srep.txt").toStdString();

    FendrikForms forms(program, 1);
    auto* view = qobject_cast<QWebEngineView*>(FormMain->CppWebBrowser1);
    ASSERT_NE(view, nullptr);
    QWebEnginePage* page = view->page();
    int loads = 0;
    QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool) { ++loads; });
    int searchNavigations = 0;
    QObject::connect(static_cast<BrowserPage*>(page), &BrowserPage::NavigationRequested,
                     [&](const QUrl& url) {
                         if (url.toString().contains("COM=SEARCH")) ++searchNavigations;
                     });
    ASSERT_TRUE(WaitFor([&] { return loads >= 1; }));
    // Loaded from the program's own folder: the frameset and its two frames.
    EXPECT_EQ(page->url(), QUrl::fromLocalFile(program.file("page/index.html")));
    ASSERT_TRUE(WaitFor([&] {
        return ElementCentre(page, "FrTop", "d.getElementsByName('KEYWORD')[0]").has_value();
    }));

    // Type a word into the search field and press Enter.
    QWidget* input = view->focusProxy();
    ASSERT_NE(input, nullptr);
    Click(input, *ElementCentre(page, "FrTop", "d.getElementsByName('KEYWORD')[0]"));
    TypeWord(input, "apple");
    const int loadsBefore = loads;
    TypeKey(input, Qt::Key_Return, "\r");
    ASSERT_TRUE(WaitFor([&] { return loads > loadsBefore && FormMain->KeywordText == "apple"; }));
    EXPECT_EQ(FormMain->ResultList.size(), kAppleDocuments + 1);

    // The result page in the view: the hit count and names of the first page.
    ASSERT_TRUE(WaitFor([&] { return FrameText(page, "FrBody").contains("apple-001.txt"); }));
    const QString body = FrameText(page, "FrBody");
    EXPECT_TRUE(body.contains("cherry & apple.txt")) << body.left(400).toStdString();
    EXPECT_FALSE(body.contains("banana.txt"));
    EXPECT_TRUE(FrameText(page, "FrTop").contains(QString::number(kAppleDocuments + 1)));
    QDir().mkpath(FENDRIK_BINARY_DIR "/test-output");
    const QString shot = FENDRIK_BINARY_DIR "/test-output/fendrik_search_results.png";
    EXPECT_TRUE(FormMain->grab().save(shot)) << shot.toStdString();

    // Sort by path: a click on the sort link.
    const auto pathLink =
        ElementCentre(page, "FrTop", "[...d.links].find(a => a.textContent == 'Path')");
    ASSERT_TRUE(pathLink.has_value());
    int loadsNow = loads;
    Click(input, *pathLink);
    ASSERT_TRUE(WaitFor([&] { return FormMain->SortKey == 1 && loads > loadsNow; }));
    // A second submission of the one Enter would have come before this later click.
    EXPECT_EQ(searchNavigations, 1);
    EXPECT_TRUE(FormMain->ResultList.first().contains("/cherry & apple.txt;;"));
    EXPECT_TRUE(FormMain->ResultList.last().contains("/apple-104.txt;;"));

    // The second page: a click on the page link "2".
    const auto pageLink =
        ElementCentre(page, "FrTop", "[...d.links].find(a => a.textContent == '2')");
    ASSERT_TRUE(pageLink.has_value());
    loadsNow = loads;
    Click(input, *pageLink);
    ASSERT_TRUE(WaitFor([&] { return FormMain->CurrentPage == 1 && loads > loadsNow; }));
    // Results 101 to 105 in path order: apple-100.txt to apple-104.txt.
    ASSERT_TRUE(WaitFor([&] { return FrameText(page, "FrBody").contains("apple-104.txt"); }));
    EXPECT_TRUE(FrameText(page, "FrBody").contains("apple-100.txt"));
    EXPECT_FALSE(FrameText(page, "FrBody").contains("apple-099.txt"));

    // OPEN: the file name's link reaches the opener; the view keeps its page.
    QList<QStringList> opened;
    FormMain->StartProgram = [&](const QString&, const QStringList& arguments) {
        opened.append(arguments);
        return true;
    };
    const QUrl shown = page->url();
    const QString bodyShown = FrameText(page, "FrBody");
    const auto openLink =
        ElementCentre(page, "FrBody", "[...d.links].find(a => a.href.indexOf('COM=OPEN') >= 0)");
    ASSERT_TRUE(openLink.has_value());
    loadsNow = loads;
    Click(input, *openLink);
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    RunEventLoopFor(500);
    EXPECT_EQ(opened.first(), QStringList{documents.file("notes/apple-100.txt")});
    EXPECT_EQ(loads, loadsNow);
    EXPECT_EQ(page->url(), shown);
    EXPECT_EQ(FrameText(page, "FrBody"), bodyShown);
    EXPECT_TRUE(forms.errors.isEmpty()) << forms.errors.join("|").toStdString();
}

TEST(FendrikBrowser, OnlyThePageFolderIsLoadedInTheView) {
    const QString pages = "/opt/fendrik/page/";
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"file:///opt/fendrik/page/index.html", true},
        {"file:///opt/fendrik/page/index.html?COM=SEARCH&KEYWORD=a+b", true},
        {"file:///opt/fendrik/page/sub/../main.html", true},
        {"file:///opt/fendrik/page/../fendrik.ini", false},
        {"file:///opt/fendrik/page/", false},
        {"file:///opt/fendrik/pages/index.html", false},
        {"file:///etc/passwd", false},
        {"https://example.org/opt/fendrik/page/index.html", false},
        {"about:blank", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsInPageFolder(QUrl(c.url), pages), c.allowed) << c.url;
}

// The search window with the real view over a small index that the built index builder
// made, loaded and ready for input.
class SearchWindowInTheView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(testing_support::DistFolder() + "filter/quorvel"))
            GTEST_SKIP() << "the index builder filter/quorvel is not built";
        ASSERT_TRUE(MakeIndexedProgramFolder(program, documents));
        forms = std::make_unique<FendrikForms>(program, 1);
        view = qobject_cast<QWebEngineView*>(FormMain->CppWebBrowser1);
        ASSERT_NE(view, nullptr);
        page = view->page();
        QObject::connect(page, &QWebEnginePage::loadFinished, [this](bool) { ++loads; });
        ASSERT_TRUE(WaitFor([&] { return loads >= 1; }));
        input = view->focusProxy();
        ASSERT_NE(input, nullptr);
    }

    TempProgramFolder program;
    TempFolder documents;
    std::unique_ptr<FendrikForms> forms;
    QWebEngineView* view = nullptr;
    QWebEnginePage* page = nullptr;
    QWidget* input = nullptr;
    int loads = 0;  // pages the view has finished loading
};

// The pages are the program's state, not a history to walk: neither the view's own menu
// nor the mouse's back button nor a keyboard shortcut goes back to an earlier command.
TEST_F(SearchWindowInTheView, OffersNoNavigationButCopiesSelectedText) {
    // A search, then the second page: two commands in the view's history.
    ASSERT_TRUE(SubmitSearch(page, input, "apple"));
    ASSERT_TRUE(ClickLink(page, input, "FrTop", "2"));
    ASSERT_TRUE(WaitFor(
        [&] { return FormMain->CurrentPage == 1 && page->url().toString().endsWith("page=1"); }));
    const QUrl shown = page->url();

    const auto expectNothingHappened = [&](const char* what) {
        RunEventLoopFor(1000);  // a navigation back would have reached the handler by now
        EXPECT_EQ(FormMain->CurrentPage, 1) << what;
        EXPECT_EQ(page->url(), shown) << what;
    };
    TypeKey(input, Qt::Key_Left, QString(), Qt::AltModifier);
    expectNothingHappened("Alt+Left");
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    Click(input, middle, Qt::BackButton);
    expectNothingHappened("the mouse's back button");
    page->triggerAction(QWebEnginePage::Back);
    expectNothingHappened("the page's Back action");

    // The view's own menu: nothing without a selection, only Copy with one.
    const auto menuTexts = [] {
        QStringList texts;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (const QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator()) texts.append(action->text());
        return texts;
    };
    Click(input, middle, Qt::RightButton);
    RunEventLoopFor(1000);  // the menu would be up by now
    EXPECT_EQ(menuTexts(), QStringList()) << menuTexts().join('|').toStdString();
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();

    RunScript(page,
              "var d = document.getElementsByName('FrBody')[0].contentDocument;"
              "d.getSelection().selectAllChildren(d.body); true");
    Click(input, middle, Qt::RightButton);
    ASSERT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(menuTexts(), QStringList{page->action(QWebEnginePage::Copy)->text()});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QApplication::clipboard()->clear();
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text().contains("apple-1"); }))
        << QApplication::clipboard()->text().left(200).toStdString();
    expectNothingHappened("the menu");
    EXPECT_TRUE(forms->errors.isEmpty()) << forms->errors.join("|").toStdString();
}

// The index rebuilt under the window by a run it did not start, every record moved: the
// next sort shows the documents of the new index, and OPEN opens the one shown.
TEST_F(SearchWindowInTheView, AfterARebuildShowsTheNewIndexAndOpensWhatItShows) {
    ASSERT_TRUE(SubmitSearch(page, input, "apple"));
    ASSERT_TRUE(WaitFor([&] { return FrameText(page, "FrBody").contains("apple-001.txt"); }));

    // A long document in a folder walked first moves every record; four notes go.
    TempFolder lead;
    lead.write("lead.txt", QByteArray(5000, 'x') + " lead\n");
    for (int i = 1; i <= 4; ++i)
        QFile::remove(
            documents.file(QStringLiteral("notes/apple-%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
    program.write("filter/quorvel.ini",
                  "[Common]\r\nReindex=full\r\n\r\n[FileType]\r\n.txt\r\n\r\n"
                  "[SearchDir]\r\n" +
                      lead.path().toUtf8() + "\r\n" + documents.path().toUtf8() +
                      "\r\n\r\n[ExtraDir]\r\n");
    const auto run = testing_support::RunProgram(program.file("filter/quorvel"), {"-j"}, 120000);
    ASSERT_TRUE(run.finished && program.read("filter/srep.txt").startsWith("\r\n[Update Log]"));

    const int loadsBefore = loads;
    ASSERT_TRUE(ClickLink(page, input, "FrTop", "Path"));
    ASSERT_TRUE(WaitFor([&] { return FormMain->SortKey == 1 && loads > loadsBefore; }));
    // The new count, and the first page in path order: the old index's page had the
    // notes that are gone.
    QString top, body;
    EXPECT_TRUE(WaitFor([&] {
        top = FrameText(page, "FrTop");
        body = FrameText(page, "FrBody");
        return top.contains(QString::number(kAppleDocuments - 3)) && body.contains("apple-005.txt");
    })) << top.toStdString()
        << body.left(400).toStdString();
    EXPECT_FALSE(body.contains("apple-004.txt"));

    QList<QStringList> opened;
    FormMain->StartProgram = [&](const QString&, const QStringList& arguments) {
        opened.append(arguments);
        return true;
    };
    const QString openFinder = "[...d.links].find(a => a.href.indexOf('COM=OPEN') >= 0)";
    const QString shownName =
        RunScript(page, "var d = document.getElementsByName('FrBody')[0].contentDocument; " +
                            openFinder + ".textContent")
            .toString();
    EXPECT_EQ(shownName, "cherry & apple.txt");  // the first path
    const auto openLink = ElementCentre(page, "FrBody", openFinder);
    ASSERT_TRUE(openLink.has_value());
    Click(input, *openLink);
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.first(), QStringList{documents.file(shownName)});
    EXPECT_TRUE(forms->errors.isEmpty()) << forms->errors.join("|").toStdString();
}

}  // namespace
