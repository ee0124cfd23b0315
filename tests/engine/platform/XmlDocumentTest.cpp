// Reading documents from the network: element paths, first children, whole untrimmed
// text, and what a broken or hostile document answers.
#include "engine/platform/XmlDocument.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Each entry covers a case: a name with outer spaces, a Game one level deeper under Other, a name
// mixing markup and CDATA followed by a second name, and a Game with no children. Three Game
// elements are direct children of MoreGames, and the tests index them by that order.
constexpr const char* kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<MoreGames>
  <Game id="1"><GameName>  Sky Loop </GameName><bundleid>com.a</bundleid></Game>
  <Other><Game><GameName>nested elsewhere</GameName></Game></Other>
  <Game><GameName>Two <b>bold</b> words<![CDATA[ & more]]></GameName><GameName>second</GameName></Game>
  <Game/>
</MoreGames>)";

// Parses text that is expected to be well formed. A failure is recorded with its reason, and a
// small stand-alone document is returned in its place, because a function with a return value
// can't use a fatal assertion and an empty optional must not be dereferenced.
XmlDocument Parsed(std::string_view text) {
    std::string why;
    std::optional<XmlDocument> document = XmlDocument::Parse(text, why);
    EXPECT_TRUE(document) << why;
    return document ? *document : *XmlDocument::Parse("<empty/>", why);
}

// Gives one entry per selected element. An element without a GameName yields "-", which keeps it
// apart from one whose name is empty and keeps the positions aligned.
std::vector<std::string> NamesAt(const XmlDocument& document, std::string_view path) {
    std::vector<std::string> names;
    for (const XmlElement& element : document.Select(path)) {
        const std::optional<XmlElement> name = element.FirstChild("GameName");
        names.push_back(name ? name->Text() : "-");
    }
    return names;
}

TEST(XmlDocument, PathsSelectFromTheDocumentElementInDocumentOrder) {
    const XmlDocument feed = Parsed(kFeed);
    // The nested Game is absent because a path is matched level by level. The second name joins
    // "Two ", "bold", " words" and the CDATA " & more" into one string.
    EXPECT_EQ(NamesAt(feed, "MoreGames/Game"), (std::vector<std::string>{"  Sky Loop ", "Two bold words & more", "-"}));
    EXPECT_EQ(NamesAt(feed, "/MoreGames/Game"), NamesAt(feed, "MoreGames/Game"));
    EXPECT_EQ(NamesAt(feed, "MoreGames/Other/Game"), (std::vector<std::string>{"nested elsewhere"}));
    EXPECT_TRUE(feed.Select("Game").empty());  // not the document element
    EXPECT_TRUE(feed.Select("MoreGames/game").empty());  // names are case-sensitive
    ASSERT_EQ(feed.Select("MoreGames").size(), 1u);
    EXPECT_EQ(feed.Select("MoreGames").front().name(), "MoreGames");
}

TEST(XmlDocument, APathThatIsNotNamesSelectsNothingWithAWarning) {
    Log::setEcho(false);
    const XmlDocument feed = Parsed(kFeed);
    // Attributes, wildcards, predicates, functions, empty steps and a trailing slash are all
    // turned down. A bad path is no hard failure: the caller gets an empty list and the log gets a
    // warning.
    for (const char* path : {"", "/", "MoreGames//Game", "MoreGames/Game[1]", "//Game", "MoreGames/*", "MoreGames/@id",
                             "MoreGames/Game/", "More Games", "count(MoreGames)"}) {
        SCOPED_TRACE(path);
        Log::Clear();
        EXPECT_TRUE(feed.Select(path).empty());
        EXPECT_TRUE(Log::Contains("XML path \"" + std::string(path) + "\" is not a list of element names; it selects nothing",
                                  LogLevel::Warning));
    }
}

TEST(XmlDocument, FirstChildIsTheFirstOfItsName) {
    const XmlDocument feed = Parsed(kFeed);
    // Index 1 is the entry with two names, since the Game under Other isn't in this list.
    const XmlElement second = feed.Select("MoreGames/Game")[1];
    EXPECT_EQ(second.FirstChild("GameName")->Text(), "Two bold words & more");
    // The first Game has a bundleid and this one doesn't, so the lookup must not stray into
    // siblings.
    EXPECT_FALSE(second.FirstChild("bundleid"));
    EXPECT_FALSE(second.FirstChild("b"));  // a grandchild is not a child
    EXPECT_EQ(second.FirstChild("GameName")->FirstChild("b")->name(), "b");
}

TEST(XmlDocument, TextIsWholeAndUntrimmed) {
    struct Case {
        const char* xml;
        const char* text;
    };
    // Text is gathered from all descendants in document order, so x, y, z and w come out as
    // "xyzw". Comments and processing instructions add nothing, but the text around them is
    // joined. Numeric references are decoded in decimal and hex, 65 to A and 0x42 to B, while an
    // undefined entity stays as it was written.
    for (const Case& c : std::vector<Case>{
             {"<a>  spaced  </a>", "  spaced  "},
             {"<a>   </a>", "   "},
             {"<a>\n\tline\n</a>", "\n\tline\n"},
             {"<a/>", ""},
             {"<a>x<b>y<c>z</c></b>w</a>", "xyzw"},
             {"<a>a<!-- comment -->b<?pi data?>c</a>", "abc"},
             {"<a>&lt;&gt;&amp;&apos;&quot;&#65;&#x42;</a>", "<>&'\"AB"},
             {"<a>&unknown;</a>", "&unknown;"},
             {"<a>caf\xC3\xA9</a>", "caf\xC3\xA9"},
         }) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(Parsed(c.xml).Select("a").at(0).Text(), c.text);
    }
}

TEST(XmlDocument, ElementsOutliveTheirDocument) {
    std::vector<XmlElement> games;
    {
        const XmlDocument feed = Parsed(kFeed);
        // The document is destroyed at the end of this block, so the elements themselves have to
        // keep the parsed content alive.
        games = feed.Select("MoreGames/Game");
    }
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].FirstChild("bundleid")->Text(), "com.a");
}

TEST(XmlDocument, ABrokenDocumentSaysWhatAndWhere) {
    struct Case {
        std::string xml;
        std::string where;
    };
    // Offsets count from 0. In the third case <MoreGames> takes bytes 0 to 10 and <Game> 11 to 16,
    // so the closing tag starts at 17 and its mismatched name at 19. In the last case byte 5 is
    // the unquoted 1.
    for (const Case& c : std::vector<Case>{
             {"", " at byte 0"},
             {"just text", " at byte 9"},
             {"<MoreGames><Game></MoreGames>", " at byte 19"},
             {"<MoreGames>", " at byte 10"},
             {"<a b=1/>", " at byte 5"},
         }) {
        SCOPED_TRACE(c.xml);
        std::string why;
        EXPECT_FALSE(XmlDocument::Parse(c.xml, why));
        // The parser's own description, then the place.
        EXPECT_TRUE(why.ends_with(c.where)) << why;
        // More than five characters must precede the place, so a message holding nothing but the
        // offset fails.
        EXPECT_GT(why.size(), c.where.size() + 5) << why;
    }
}

TEST(XmlDocument, DocumentTypesAreNeitherFetchedNorApplied) {
    const std::string hostile = R"(<!DOCTYPE a [
      <!ENTITY lol "lollollollollollollollollol">
      <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
      <!ENTITY file SYSTEM "file:///etc/passwd">
    ]><a>&lol2;&file;</a>)";
    // Entities declared in the document are treated like unknown ones: lol2 isn't expanded into
    // ten copies of lol, and the external entity isn't loaded.
    EXPECT_EQ(Parsed(hostile).Select("a").at(0).Text(), "&lol2;&file;");
}

TEST(XmlDocument, SizeAndDepthAreBounded) {
    std::string why;
    // The 7 bytes taken off are the tags, 3 for <a> and 4 for </a>, which makes the whole document
    // exactly as large as allowed.
    std::string atTheLimit = "<a>" + std::string(XmlDocument::kMaxBytes - 7, 'x') + "</a>";
    ASSERT_EQ(atTheLimit.size(), XmlDocument::kMaxBytes);
    EXPECT_TRUE(XmlDocument::Parse(atTheLimit, why)) << why;
    // A space after the document element is valid XML, so size is the one reason left for refusing
    // it.
    EXPECT_FALSE(XmlDocument::Parse(atTheLimit + " ", why));
    EXPECT_EQ(why, "the document is larger than 1048576 bytes");

    // As deep as a document within the limit can nest: no recursion to overflow.
    constexpr int kDepth = 100000;
    std::string deep;
    for (int i = 0; i < kDepth; ++i) deep += "<a>";
    deep += "core";
    for (int i = 0; i < kDepth; ++i) deep += "</a>";
    const std::optional<XmlDocument> document = XmlDocument::Parse(deep, why);
    ASSERT_TRUE(document) << why;
    // Reading the outermost text has to descend through all 100000 levels to find "core". Parsing
    // before it and destroying the document after it meet the same depth.
    EXPECT_EQ(document->Select("a").at(0).Text(), "core");
    EXPECT_EQ(document->Select("a/a/a").at(0).FirstChild("a")->name(), "a");
}

}  // namespace
}  // namespace engine
