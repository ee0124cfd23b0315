// The feed document read into slots, without the network: which entries fill which
// slots, where a reading stops, and what becomes of odd texts.
#include "services/MoreGamesFeed.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Passed to Read as the running game's identifier; an entry whose bundleid equals it exactly gets
// no slot.
constexpr const char* kOwn = "com.velocor.rollercoaster";

// Builds an entry that counts as complete without a screenshot or rating. The name goes unescaped
// into the name, icon and link elements, so it must be valid as XML text.
std::string Game(const std::string& name, const std::string& bundleId) {
    return "<Game><GameName>" + name + "</GameName><GameIcon>http://127.0.0.1/" + name +
           ".png</GameIcon><PlayStoreLink>https://store.example.invalid/" + name + "</PlayStoreLink><bundleid>" +
           bundleId + "</bundleid></Game>";
}

// Joins the entries unchanged, so hand-written entries with missing children can stand among
// complete ones.
std::string Feed(const std::vector<std::string>& games) {
    std::string text = "<MoreGames>";
    for (const std::string& game : games) text += game;
    return text + "</MoreGames>";
}

class FeedReadingTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so entries from an earlier test are cleared before
    // each one.
    FeedReadingTest() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
    }
};

struct SlotsCase {
    const char* what;
    std::string text;
    int elementLength;
    std::vector<std::string> names;  // per slot, "" for an empty one
    bool complete;
};

TEST_F(FeedReadingTest, EntriesFillSlotsInOrderLeavingOutThisGame) {
    // Slots are sized by the number of Game elements, this game's own included, and filled from
    // the front. A, Own, B gives three slots holding "A", "B" and "". A faulty entry stops the
    // reading: with A, a B lacking its link, and C, only A is filled and C is never reached.
    const std::vector<SlotsCase> cases = {
        {"own entry in the middle", Feed({Game("A", "com.a"), Game("Own", kOwn), Game("B", "com.b")}), 3,
         {"A", "B", ""}, true},
        {"own entry first", Feed({Game("Own", kOwn), Game("A", "com.a"), Game("B", "com.b")}), 3, {"A", "B", ""}, true},
        {"no own entry", Feed({Game("A", "com.a"), Game("B", "com.b")}), 2, {"A", "B"}, true},
        {"the identifier differs in case", Feed({Game("A", "COM.VELOCOR.ROLLERCOASTER")}), 1, {"A"}, true},
        {"no Game element", "<MoreGames><Other/></MoreGames>", 0, {}, true},
        {"Game elements under another document element", "<Games>" + Game("A", "com.a") + "</Games>", 0, {}, true},
        {"a Game without its store link ends the reading",
         Feed({Game("A", "com.a"), "<Game><GameName>B</GameName><GameIcon>i</GameIcon><bundleid>com.b</bundleid></Game>",
               Game("C", "com.c")}),
         3, {"A", "", ""}, false},
        {"a Game without its identifier ends the reading",
         Feed({"<Game><GameName>B</GameName><GameIcon>i</GameIcon><PlayStoreLink>l</PlayStoreLink></Game>",
               Game("C", "com.c")}),
         2, {"", ""}, false},
        {"this game's entry is left out before its children are looked at",
         Feed({"<Game><bundleid>" + std::string(kOwn) + "</bundleid></Game>", Game("A", "com.a")}), 2, {"A", ""}, true},
    };
    for (const SlotsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MoreGamesFeed::Reading reading = MoreGamesFeed::Read(c.text, kOwn);
        // An entry that ends the reading early is not a parse failure: the document must be there
        // even where complete is false.
        ASSERT_TRUE(reading.document.has_value()) << reading.slots.fault;
        const MoreGamesFeed::Slots& slots = reading.slots;
        EXPECT_EQ(slots.ElementLength, c.elementLength);
        EXPECT_EQ(reading.games.size(), static_cast<std::size_t>(c.elementLength));
        EXPECT_EQ(slots.GameName, c.names);
        EXPECT_EQ(slots.complete, c.complete);
        EXPECT_EQ(slots.fault.empty(), c.complete);
        int filled = 0;
        for (std::size_t slot = 0; slot < c.names.size(); ++slot) {
            // An empty expected name means the whole slot is unused. For the entry without a link
            // this also proves that its name and icon were not left behind in a half-filled slot.
            const bool used = !c.names[slot].empty();
            filled += used;
            EXPECT_EQ(slots.GameIcon[slot].empty(), !used) << "slot " << slot;
            EXPECT_EQ(slots.PlayStoreLink[slot].empty(), !used) << "slot " << slot;
            EXPECT_EQ(slots.GameBundleIds[slot].empty(), !used) << "slot " << slot;
            // Only the lengths are checked, because Game() supplies neither value; the arrays must
            // still line up with the names.
            EXPECT_EQ(slots.GameScreenshot.size(), c.names.size());
            EXPECT_EQ(slots.RattingNum.size(), c.names.size());
        }
        // count is the number of filled slots, not of elements: 2 against an ElementLength of 3 in
        // the first case.
        EXPECT_EQ(slots.count, filled);
    }
}

TEST_F(FeedReadingTest, ValuesAreWholeTextsOfTheFirstChildAsTheyStand) {
    // Inner markup is dropped but its text kept, entities are decoded, and outer spaces and the
    // newline survive. Of two GameName elements the first wins, and the unknown Extra does not
    // spoil the entry.
    const std::string text =
        "<MoreGames><Game>"
        "<GameName>  Sky <b>Loop</b> &amp; more\n</GameName><GameName>Second name</GameName>"
        "<GameIcon>http://127.0.0.1/i.png</GameIcon><PlayStoreLink>https://s.example.invalid/?a=1&amp;b=2</PlayStoreLink>"
        "<bundleid>com.sky</bundleid><GameScreenshot>http://127.0.0.1/s.png</GameScreenshot><Rating> 4.5 </Rating>"
        "<Extra>ignored</Extra></Game></MoreGames>";
    const MoreGamesFeed::Slots slots = MoreGamesFeed::Read(text, kOwn).slots;
    ASSERT_TRUE(slots.complete) << slots.fault;
    EXPECT_EQ(slots.GameName[0], "  Sky Loop & more\n");
    EXPECT_EQ(slots.PlayStoreLink[0], "https://s.example.invalid/?a=1&b=2");
    EXPECT_EQ(slots.GameIcon[0], "http://127.0.0.1/i.png");
    EXPECT_EQ(slots.GameBundleIds[0], "com.sky");
    EXPECT_EQ(slots.GameScreenshot[0], "http://127.0.0.1/s.png");
    EXPECT_EQ(slots.RattingNum[0], " 4.5 ");
}

TEST_F(FeedReadingTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit after it, so "fe" would
    // join the \xff. The \xc3 starts a two-byte sequence but meets the closing tag's '<', which
    // must survive for the document to parse.
    const std::string text = "<MoreGames>" + Game("Ca\xff" "fe\xc3", "com.cafe") + "</MoreGames>";
    const MoreGamesFeed::Slots slots = MoreGamesFeed::Read(text, kOwn).slots;
    ASSERT_TRUE(slots.complete) << slots.fault;
    EXPECT_EQ(slots.GameName[0], "Ca\xEF\xBF\xBD" "fe\xEF\xBF\xBD");
}

TEST_F(FeedReadingTest, TextThatIsNoDocumentGivesNoSlotsAndSaysWhy) {
    // Four ways to fail: nothing at all, no markup, elements left open, and a closing tag that
    // doesn't match.
    for (const std::string text : {"", "not xml at all", "<MoreGames><Game>", "<a></b>"}) {
        SCOPED_TRACE(text);
        const MoreGamesFeed::Reading reading = MoreGamesFeed::Read(text, kOwn);
        EXPECT_FALSE(reading.document.has_value());
        EXPECT_TRUE(reading.games.empty());
        EXPECT_EQ(reading.slots.ElementLength, 0);
        EXPECT_FALSE(reading.slots.complete);
        // Only the start of the message is fixed; the rest may vary with the text, so it is
        // printed on failure instead of compared.
        EXPECT_TRUE(reading.slots.fault.starts_with("the feed is not an XML document: ")) << reading.slots.fault;
    }
}

}  // namespace
