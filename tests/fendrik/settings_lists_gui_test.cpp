// The "Search Folder" page with real widgets: ADD through the replaced choosers, the
// order after each ADD, DELETE, and the DELETE buttons following the selection.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "tests/fendrik/settings_dialog_fixture.h"

namespace {

TEST_F(SettingsDialogTest, AddedFoldersEndWithTheSeparatorKeepTheirCaseAndAreOrdered) {
    folderAnswers = {"/e/docsa", "/e/docs/old", "/e/Docs",
                     "/e/docs/", "/e/docs2",    QString::fromUtf8("/e/Überblick"),
                     "/"};
    for (size_t i = 0; i < 7; ++i) set.Button3->click();
    EXPECT_EQ(Captions(set.ListView2),
              (QStringList{"/", "/e/Docs/", "/e/docs2/", "/e/docs/", "/e/docs/old/", "/e/docsa/",
                           QString::fromUtf8("/e/Überblick/")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsDialogTest, TheSameFolderTwiceGivesTwoEntries) {
    folderAnswers = {"/e/docs", "/e/docs"};
    set.Button3->click();
    set.Button3->click();
    EXPECT_EQ(Captions(set.ListView2), (QStringList{"/e/docs/", "/e/docs/"}));
}

TEST_F(SettingsDialogTest, ExclusionsTakeFoldersAndFilesInOneOrder) {
    folderAnswers = {"/e/a"};
    set.Button8->click();
    fileAnswers = {"/e/a/b.doc", "/e/A.txt"};
    set.Button6->click();
    set.Button6->click();
    EXPECT_EQ(Captions(set.ListView3), (QStringList{"/e/A.txt", "/e/a/", "/e/a/b.doc"}));
}

TEST_F(SettingsDialogTest, ACancelledChooserAddsNothing) {
    folder.write("filter/quorvel.ini", "[SearchDir]\r\n/z/\r\n/a/\r\n[ExtraDir]\r\n/z/\r\n/a/\r\n");
    ShowAndClose();
    // A cancelled file dialog leaves the list and its order untouched.
    set.Button6->click();
    EXPECT_EQ(Captions(set.ListView3), (QStringList{"/z/", "/a/"}));
    // A cancelled folder browser adds nothing, but the list is ordered all the same.
    set.Button3->click();
    set.Button8->click();
    EXPECT_EQ(Captions(set.ListView2), (QStringList{"/a/", "/z/"}));
    EXPECT_EQ(Captions(set.ListView3), (QStringList{"/a/", "/z/"}));
}

TEST_F(SettingsDialogTest, APathWithALineBreakIsRefusedWithAMessage) {
    folderAnswers = {"/e/two\nlines"};
    set.Button3->click();
    fileAnswers = {"/e/a\rb.doc"};
    set.Button6->click();
    EXPECT_EQ(set.ListView2->topLevelItemCount(), 0);
    EXPECT_EQ(set.ListView3->topLevelItemCount(), 0);
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(SettingsDialogTest, DeleteRemovesTheSelectedEntryAndFollowsTheSelection) {
    struct Page {
        QTreeWidget* list;
        QPushButton* add;
        QPushButton* remove;
    };
    for (const Page& page : {Page{set.ListView2, set.Button3, set.Button4},
                             Page{set.ListView3, set.Button8, set.Button7}}) {
        folderAnswers = {"/a", "/b", "/c"};
        for (int i = 0; i < 3; ++i) page.add->click();
        EXPECT_FALSE(page.remove->isEnabled());

        // Without a selection DELETE does nothing.
        page.remove->setEnabled(true);
        page.remove->click();
        EXPECT_EQ(Captions(page.list), (QStringList{"/a/", "/b/", "/c/"}));

        page.list->topLevelItem(1)->setSelected(true);
        EXPECT_TRUE(page.remove->isEnabled());
        page.list->topLevelItem(1)->setSelected(false);
        EXPECT_FALSE(page.remove->isEnabled());
        page.list->topLevelItem(1)->setSelected(true);
        page.remove->click();
        EXPECT_EQ(Captions(page.list), (QStringList{"/a/", "/c/"}));
        EXPECT_EQ(page.remove->isEnabled(), !page.list->selectedItems().isEmpty());
    }
}

TEST_F(SettingsDialogTest, TheSelectionStaysOnItsEntryWhenAnAddReorders) {
    folderAnswers = {"/m", "/a"};
    set.Button3->click();
    set.ListView2->topLevelItem(0)->setSelected(true);
    set.Button3->click();
    ASSERT_EQ(set.ListView2->selectedItems().size(), 1);
    EXPECT_EQ(set.ListView2->selectedItems().first()->text(0), "/m/");
    EXPECT_TRUE(set.Button4->isEnabled());
}

TEST_F(SettingsDialogTest, ShowingTheDialogReplacesTheListsAndDisablesDelete) {
    folderAnswers = {"/old"};
    set.Button3->click();
    set.ListView2->topLevelItem(0)->setSelected(true);
    folder.write("filter/quorvel.ini", "[SearchDir]\r\n/new/\r\n");
    ShowAndClose();
    EXPECT_EQ(Captions(set.ListView2), (QStringList{"/new/"}));
    EXPECT_FALSE(set.Button4->isEnabled());
}

// The choosers open in the user's home folder first, then in the folder in which the last
// choice was made, whichever chooser made it; a cancel changes nothing.
TEST_F(SettingsDialogTest, ChoosersOpenAtHomeFirstThenWhereTheLastChoiceWasMade) {
    folderAnswers = {"/srv/data/projects", "", "/srv/docs/"};
    fileAnswers = {"/srv/mail/notes/a.txt", std::nullopt};
    set.Button3->click();  // home: chooses /srv/data/projects
    set.Button6->click();  // chooses /srv/mail/notes/a.txt
    set.Button8->click();  // cancelled
    set.Button3->click();  // chooses /srv/docs/
    set.Button6->click();  // cancelled
    EXPECT_EQ(chooserStarts, (QStringList{QDir::homePath(), "/srv/data", "/srv/mail/notes",
                                          "/srv/mail/notes", "/srv"}));
}

}  // namespace
