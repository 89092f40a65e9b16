/*
 * Checks how clsMain stores the player's progress: the scrambling of values, the splitting of
 * lists, and the merging, unlocking, counting and lookup of level records. A list joins its
 * records with "*", and a record has four comma-separated fields: state, score, stars and level.
 * Most tests save a list through clsMain, call one function and compare the list or result read
 * back, which also shows that malformed entries are carried along unchanged.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "services/StoreOnTempDir.h"
#include "services/clsMain.h"

using Strings = std::vector<std::string>;

namespace {
// The list that most tests here write to; each test saves its own contents first or relies on the
// key being absent.
const std::string kKey = "world1day";
}

TEST(Scramble, DecUndoesEncForEveryByte) {
    std::string all;
    // An int counter, since a char could not reach 256 and the loop would not end. Byte 0 is
    // included, so the functions may not treat it as the end of the text.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string scrambled = clsMain::Enc(all);
    // Scrambling keeps the length; the next check makes sure that it changes the text at all.
    ASSERT_EQ(scrambled.size(), all.size());
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(clsMain::Dec(scrambled), all);
    EXPECT_EQ(clsMain::Enc(""), "");
}

struct SplitCase {
    const char* text;
    Strings pieces;
};

// One empty piece after the final separator is dropped, while the others stay: "**" gives two
// empty pieces, not three.
TEST(Split, KeepsInnerAndLeadingEmptyPiecesButNoTrailingOne) {
    const SplitCase cases[] = {
        {"", {}},      {"a", {"a"}},      {"a*b", {"a", "b"}}, {"a**b", {"a", "", "b"}},
        {"a*", {"a"}}, {"*a", {"", "a"}}, {"*", {""}},         {"**", {"", ""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(clsMain::SplitStringByStar(c.text), c.pieces) << c.text;
    }
    EXPECT_EQ(clsMain::SplitStringByComma("unlocked,0,,3"), (Strings{"unlocked", "0", "", "3"}));
    EXPECT_EQ(clsMain::SplitStringByEqualTo("X=12"), (Strings{"X", "12"}));
}

class Progress : public StoreOnTempDir {
protected:
    // Goes through SaveData, so the list is stored scrambled like real progress; list() undoes
    // that.
    void storeList(const std::string& list) { clsMain::SaveData(kKey, list); }
    std::string list() { return clsMain::GetData(kKey); }
};

TEST_F(Progress, SavedValuesAreScrambledFlushedAndReadBack) {
    // The length is given because the text holds a zero byte, at which a plain conversion would
    // stop: 15 characters and 3 raw bytes make 18.
    const std::string value = std::string("unlocked,10,2,1\0\xff\xfe", 18);
    clsMain::SaveData("rateusnow", value);
    // What lies in the store is the scrambled form, with nothing added around it.
    EXPECT_EQ(raw("rateusnow"), clsMain::Enc(value));
    // After this the value can no longer come from the old game's memory.
    restart();
    EXPECT_EQ(clsMain::GetData("rateusnow"), value);
    EXPECT_EQ(clsMain::GetData("absent"), "");
    EXPECT_TRUE(clsMain::GetDataArray("absent").empty());
    clsMain::SaveDataArray("isworld2unlocked", {"y"});
    EXPECT_EQ(clsMain::GetData("isworld2unlocked"), "y");
}

namespace {

struct ResultCase {
    const char* what;
    const char* before;
    const char* record;  // the result's fields, comma-separated
    // 1 when the score was improved or a record was added, otherwise -1, even if the stars went
    // up.
    int result;
    const char* after;
};

// Score and stars are merged apart. With 2350 points and 1 star stored, a result of 1800 points
// and 2 stars leaves 2350 and 2, and reports -1 because the score did not rise. Levels are
// compared as text, so "1" does not match "10", and of two records for one level the first is
// changed.
const ResultCase kResults[] = {
    {"first completion", "unlocked,0,0,1", "unlocked,2350,3,1", 1, "unlocked,2350,3,1"},
    {"lower score, more stars", "unlocked,2350,1,1*unlocked,0,0,2", "unlocked,1800,2,1", -1,
     "unlocked,2350,2,1*unlocked,0,0,2"},
    {"higher score, fewer stars", "unlocked,900,3,1", "unlocked,1000,1,1", 1, "unlocked,1000,3,1"},
    {"equal score", "unlocked,2350,3,1", "unlocked,2350,3,1", -1, "unlocked,2350,3,1"},
    {"no record yet", "unlocked,2350,3,1", "unlocked,1900,2,2", 1,
     "unlocked,2350,3,1*unlocked,1900,2,2"},
    {"absent key", "", "unlocked,5,1,1", 1, "unlocked,5,1,1"},
    {"level matched as exact text", "unlocked,50,1,10", "unlocked,60,2,1", 1,
     "unlocked,50,1,10*unlocked,60,2,1"},
    {"only the first record of a level", "unlocked,5,1,1*unlocked,90,3,1", "unlocked,6,1,1", 1,
     "unlocked,6,1,1*unlocked,90,3,1"},
    {"empty and short entries carried", "*unlocked,0,0,1**bad,1*unlocked,0,0,2", "unlocked,700,2,2",
     1, "*unlocked,0,0,1**bad,1*unlocked,700,2,2"},
};

// Turns a table entry's text into the field list SetLevelDataArray takes, without using the
// splitting functions under test.
Strings Fields(const std::string& text) {
    Strings fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

}  // namespace

// Progress already brings gtest's Test class, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelResult : public Progress, public testing::WithParamInterface<ResultCase> {};

TEST_P(LevelResult, MergesScoreAndStarsAsIndependentBests) {
    const ResultCase& c = GetParam();
    storeList(c.before);
    EXPECT_EQ(clsMain::SetLevelDataArray(kKey, Fields(c.record)), c.result) << c.what;
    EXPECT_EQ(list(), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelResult, testing::ValuesIn(kResults));

TEST_F(Progress, AResultWithoutAllFourFieldsChangesNothing) {
    storeList("unlocked,0,0,1");
    // Two fields lack the stars and the level, so there is no record to match; the list stays as
    // it was.
    EXPECT_EQ(clsMain::SetLevelDataArray(kKey, {"unlocked", "10"}), -1);
    EXPECT_EQ(list(), "unlocked,0,0,1");
}

TEST_F(Progress, UnlockKeepsBestsAndNeverDuplicates) {
    storeList("locked,1200,2,1");
    clsMain::UnlockThisLevel(kKey, "1");
    EXPECT_EQ(list(), "unlocked,1200,2,1");
    // Level 2 has no record yet, so one is appended with zero score and stars. The repeated call
    // finds it and adds nothing.
    clsMain::UnlockThisLevel(kKey, "2");
    clsMain::UnlockThisLevel(kKey, "2");
    EXPECT_EQ(list(), "unlocked,1200,2,1*unlocked,0,0,2");
    restart();
    EXPECT_EQ(clsMain::GetLevelDataArray(kKey, "2"), (Strings{"unlocked", "0", "0", "2"}));
}

TEST_F(Progress, UnlockCarriesEmptyAndShortEntries) {
    // Splits into an empty piece, "x", another empty piece and one record. Writing the list back
    // has to reproduce all of them, even when nothing needed unlocking.
    storeList("*x**unlocked,5,1,1");
    clsMain::UnlockThisLevel(kKey, "1");
    clsMain::UnlockThisLevel(kKey, "3");
    EXPECT_EQ(list(), "*x**unlocked,5,1,1*unlocked,0,0,3");
}

TEST_F(Progress, StarCountSkipsLockedEmptyAndShortEntries) {
    EXPECT_EQ(clsMain::GetStarCount(kKey), 0);
    storeList("*unlocked,2350,3,1**locked,100,3,2*unlocked,10,2,3*unlocked,7*unlocked,5,x,4");
    // 3 from level 1 plus 2 from level 3. The locked level, the two-field entry and the star count
    // "x" add nothing.
    EXPECT_EQ(clsMain::GetStarCount(kKey), 5);
}

// A tampered store cannot push a total past what the levels can earn, nor overflow it.
TEST_F(Progress, StarCountsOutsideZeroToThreeCountNothing) {
    storeList(
        "unlocked,1,2147483647,1*unlocked,1,2147483647,2*unlocked,1,-2147483648,3*"
        "unlocked,1,4,4*unlocked,1,-1,5*unlocked,1,99999999999,6*unlocked,1,3,7");
    // Just level 7 holds a count within range. Two values of 2147483647 would overflow an int if
    // they were added before being checked.
    EXPECT_EQ(clsMain::GetStarCount(kKey), 3);
}

// Each of the world's 20 levels counts once, from its first record (the one the level
// selection shows): records repeated many times over, or for levels the world does not have,
// cannot show more than the 60 stars the badge counts to.
TEST_F(Progress, StarCountCountsEachLevelOnce) {
    struct Case {
        const char* what;
        std::string list;
        int stars;
    };
    std::string repeated;
    for (int i = 0; i < 5000; ++i) {
        // Runs through levels 1 to 20, 250 times each. Added up blindly this would be 15000 stars;
        // counted once per level it is 20 * 3 = 60.
        repeated += "unlocked,1,3," + std::to_string(i % 20 + 1) + "*";
    }
    const Case cases[] = {
        {"every level many times", repeated, 60},
        {"the first record of a level counts", "unlocked,5,1,4*unlocked,9,3,4", 1},
        {"a locked first record counts none", "locked,5,3,4*unlocked,9,3,4", 0},
        {"levels outside the world", "unlocked,1,3,0*unlocked,1,3,21*unlocked,1,3,-1", 0},
        {"a level written otherwise than the game writes it",
         "unlocked,1,3,04*unlocked,1,3, 5*unlocked,1,3,6x*unlocked,1,2,7", 2},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the compared numbers alone would not identify
        // it.
        SCOPED_TRACE(c.what);
        storeList(c.list);
        EXPECT_EQ(clsMain::GetStarCount(kKey), c.stars);
    }
}

TEST_F(Progress, AStoredStarCountOutsideZeroToThreeIsBeatenByAnyResult) {
    storeList("unlocked,100,2147483647,1");
    // The score of 50 does not beat 100, so the answer is -1, yet the stored star count is out of
    // range and gives way to the result's 1.
    EXPECT_EQ(clsMain::SetLevelDataArray(kKey, {"unlocked", "50", "1", "1"}), -1);
    EXPECT_EQ(list(), "unlocked,100,1,1");
}

TEST_F(Progress, LevelRecordLookup) {
    storeList("*unlocked,2350,3,1**unlocked,9*unlocked,1900,2,2");
    // The level is matched against the fourth field, past the empty and short entries before it.
    EXPECT_EQ(clsMain::GetLevelDataArray(kKey, "2"), (Strings{"unlocked", "1900", "2", "2"}));
    EXPECT_EQ(clsMain::GetLevelDataArray(kKey, "1"), (Strings{"unlocked", "2350", "3", "1"}));
    // The 9 in "unlocked,9" stands in the score's place, so this short entry must not be taken for
    // level 9.
    EXPECT_TRUE(clsMain::GetLevelDataArray(kKey, "9").empty());
    EXPECT_TRUE(clsMain::GetLevelDataArray(kKey, "3").empty());
    // A key that was not stored gives the same empty answer as a level without a record.
    EXPECT_TRUE(clsMain::GetLevelDataArray("world3night", "1").empty());
}
