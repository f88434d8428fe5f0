/*
 * Checks how a resource path is accepted and then turned into a file. valid_resource_path is
 * tested alone with a table of paths; FolderResources is tested on real folders, where it searches
 * its roots in order and may complete a name that has no extension. Files are created after the
 * resources object, so the lookups must consult the disk at the time of the call.
 */
#include "engine/platform/resources.h"

#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

using tapland::platform_testing::TempFolder;

struct PathCase {
    std::string path;
    bool valid;
};

class ResourcePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResourcePathTest, OnlyRelativePathsInsideTheRootsAreValid) {
    EXPECT_EQ(valid_resource_path(GetParam().path), GetParam().valid)
        << "path: \"" << GetParam().path << "\"";
}

// A ".." is refused only as a whole segment, so "..name" passes. Empty segments are refused too,
// which rules out "a//b" and a trailing slash. The last case passes a length of 3 because a plain
// C string would end at the NUL and test just "a".
INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathTest,
                         ::testing::Values(PathCase{"Talks/cat_polish", true}, PathCase{"a.b/c.txt", true},
                                           PathCase{"..name", true}, PathCase{"", false},
                                           PathCase{"/etc/passwd", false}, PathCase{"..", false},
                                           PathCase{"../secret", false}, PathCase{"a/../b", false},
                                           PathCase{"a/..", false}, PathCase{"./a", false},
                                           PathCase{"a\\b", false}, PathCase{"a//b", false},
                                           PathCase{"a/", false}, PathCase{std::string("a\0b", 3), false}));

class FolderResourcesTest : public ::testing::Test {
protected:
    TempFolder temp;
    // The third root is never created, so searches that run through all the roots also show that a
    // missing one is tolerated. temp comes first because the roots are built from it.
    FolderResources resources{{temp / "first", temp / "second", temp / "missing root"}};
};

TEST_F(FolderResourcesTest, InvalidPathsFindNothingEvenWhenTheFileExists) {
    temp.write("secret.txt", "outside");
    temp.write("first/a/b.txt", "inside");
    EXPECT_EQ(resources.locate("../secret.txt"), std::nullopt);
    // Joined to the first root this would resolve to the existing secret.txt, since first/a
    // exists. Finding nothing therefore proves that the path itself was refused.
    EXPECT_EQ(resources.locate("a/../../secret.txt"), std::nullopt);
    EXPECT_EQ(resources.read_text((temp / "secret.txt").string()), std::nullopt);
    EXPECT_EQ(resources.read_text("a/b.txt"), "inside");
}

TEST_F(FolderResourcesTest, RootsAreSearchedInOrder) {
    temp.write("second/Texts/only.txt", "from second");
    temp.write("first/Texts/both.txt", "from first");
    temp.write("second/Texts/both.txt", "from second");
    EXPECT_EQ(resources.read_text("Texts/both.txt"), "from first");
    EXPECT_EQ(resources.read_text("Texts/only.txt"), "from second");
    EXPECT_FALSE(resources.exists("Texts/none.txt"));
}

TEST_F(FolderResourcesTest, BareNameTakesTheExactFileFirst) {
    temp.write("first/Data/readme", "exact");
    temp.write("first/Data/readme.txt", "with extension");
    EXPECT_EQ(resources.read_text("Data/readme"), "exact");
}

TEST_F(FolderResourcesTest, BareNameFollowsTheExtensionOrderThenTheAlphabet) {
    temp.write("first/Talks/cat_polish.ogg", "ogg");
    temp.write("first/Talks/cat_polish.wav", "wav");
    temp.write("first/Talks/dog.zzz", "zzz");
    temp.write("first/Talks/dog.abc", "abc");
    temp.write("first/Talks/dog.x.wav", "two extensions");
    temp.write("first/Talks/hen.ogg", "ogg");
    temp.write("first/Talks/hen.abc", "abc");
    // wav is preferred to ogg, and ogg to an extension outside the preferred order, even though
    // abc comes first in the alphabet. The alphabet decides only between such others, so dog gives
    // abc before zzz. dog.x.wav is no candidate for "dog", because its name without the extension
    // is "dog.x".
    EXPECT_EQ(resources.locate("Talks/cat_polish"), temp / "first/Talks/cat_polish.wav");
    EXPECT_EQ(resources.locate("Talks/dog"), temp / "first/Talks/dog.abc");
    EXPECT_EQ(resources.locate("Talks/hen"), temp / "first/Talks/hen.ogg");
}

TEST_F(FolderResourcesTest, EarlierRootWinsOverABetterExtension) {
    temp.write("first/Talks/cow.ogg", "first");
    temp.write("second/Talks/cow.wav", "second");
    // Each root is searched completely, extensions included, before the next one, so ogg in the
    // first root beats wav in the second.
    EXPECT_EQ(resources.read_text("Talks/cow"), "first");
}

TEST_F(FolderResourcesTest, NamesWithAnExtensionAndFoldersAreNotGuessed) {
    temp.write("first/Talks/cat.wav", "wav");
    // A folder whose name looks like a file with an extension must not satisfy a lookup of
    // "Folder".
    temp.write("first/Folder.png/inside", "x");
    EXPECT_EQ(resources.locate("Talks/cat.ogg"), std::nullopt);
    EXPECT_EQ(resources.locate("Talks"), std::nullopt);
    EXPECT_EQ(resources.locate("Folder"), std::nullopt);
}

}  // namespace
}  // namespace engine
