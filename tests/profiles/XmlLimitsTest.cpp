// SPDX-License-Identifier: GPL-3.0-or-later
// The nesting check every XML reader of the game runs before the parser: what it counts, what it
// steps over, and that it never counts shallower than the parser would nest.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>

#include "fuzz/GuardedText.h"
#include "platform/XmlLimits.h"
#include "support/XmlFixtures.h"

namespace {

// One text for ElementDepth with the depth it must report. The label becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct DepthCase {
  const char* label;
  std::string text;
  int depth;
};

class ElementDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ElementDepthTest, CountsWhereTheParserMeetsTags) {
  // The limit of 1000 lies far above the depth of each case, so the result is the full count and
  // not a count cut short.
  EXPECT_EQ(xmllimits::ElementDepth(GetParam().text, 1000), GetParam().depth) << GetParam().text;
}

// Two cases fix how end tags count. In "</x></x></x><a><b/></a>" the three end tags come while
// nothing is open, so the depth stays 0 instead of falling to -3, and a and b still reach 2. In
// "<a><b></x><c/>" the depth goes 1, 2, back to 1 at the unmatched </x>, then 2 at c.
INSTANTIATE_TEST_SUITE_P(
    Texts, ElementDepthTest,
    ::testing::Values(
        DepthCase{"Nothing", "", 0}, DepthCase{"TextOnly", "just words > and more", 0},
        DepthCase{"OneEmpty", "<a/>", 1}, DepthCase{"Siblings", "<a></a><b>x</b><c/>", 1},
        DepthCase{"Nested", "<a><b><c/></b><d></d></a>", 3},
        DepthCase{"Attributes", "<a x=\"1\" y='2'><b z = \"3\" /></a>", 2},
        DepthCase{"QuotedTagEnds", "<a x=\"/>\"><b y='>'><c/></b></a>", 3},
        DepthCase{"QuotesOfTheOtherKind", "<a x=\"it's\"><b/></a>", 2},
        DepthCase{"Unquoted", "<a x=1/><b x=2><c/></b>", 2},
        DepthCase{"Comment", "<a><!-- <b><c><d> --></a>", 1},
        DepthCase{"CommentNeverClosed", "<a><!-- <b><c><d>", 1},
        DepthCase{"Cdata", "<a><![CDATA[<b><c>]]><d/></a>", 2},
        DepthCase{"DeclarationAndDoctype",
                  "<?xml version=\"1.0\" encoding=\"utf-8\" ?><!DOCTYPE a><?pi x?><a/>", 1},
        DepthCase{"DeclarationWithoutItsEnd", "<?xml version=\"1.0\"\n<Users><User/></Users>", 1},
        DepthCase{"StrayLessThan", "<a>< b><1><:c></a>", 1},
        DepthCase{"EndTagsAtTheTopDoNotLowerIt", "</x></x></x><a><b/></a>", 2},
        DepthCase{"WrongEndTagsLowerIt", "<a><b></x><c/>", 2},
        DepthCase{"NonAsciiNames", "<\xC3\xA4><\xC3\xB6/></\xC3\xA4>", 2},
        DepthCase{"UnderscoreName", "<_a><_b/></_a>", 2},
        DepthCase{"StartTagNeverClosed", "<a><b x=\"1\"", 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ElementDepth, StopsCountingOncePastTheLimit) {
  std::string deep = testing_support::NestedElements("a", 100000);
  // Past the limit the count ends at limit + 1, here 65 for 100000 levels, which is enough to tell
  // "too deep" from "exactly at the limit", where the result is 64.
  EXPECT_EQ(xmllimits::ElementDepth(deep, 64), 65);
  EXPECT_EQ(xmllimits::ElementDepth(deep, 1000000), 100000);
  EXPECT_EQ(xmllimits::ElementDepth(testing_support::NestedElements("a", 64), 64), 64);
}

// The deepest element the parser made, which is how deep it recursed.
int TreeDepth(const TiXmlNode* node) {
  // A node's depth is that of its deepest child, plus one if the node itself is an element. For
  // "<a><b/></a>" b gives 1, a gives 2, and the document on top adds nothing, so the result stays
  // 2.
  int deepest = 0;
  for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling())
    deepest = std::max(deepest, TreeDepth(c));
  return deepest + (node->ToElement() ? 1 : 0);
}

TEST(ElementDepth, NeverCountsShallowerThanTheParserNests) {
  // Soups of the pieces the counter must tell apart; the parser takes each as far as it can.
  const char* const pieces[] = {"<a>",    "</a>", "<b/>",      "<c x=\"", "\"",        "'",
                                ">",      "/>",   "<!--",      "-->",     "<![CDATA[", "]]>",
                                "<?xml ", "?>",   "<!D ",      "</",      "<",         " y='1'",
                                "text",   "=",    "<\xC3\xA4>"};
  // The fixed seed makes each run try the same soups, so a failing text comes up again.
  std::mt19937 random(2024);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 60);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int i = length(random); i > 0; --i) text += pieces[pick(random)];
    TiXmlDocument doc;
    // Parse errors are ignored on purpose: most soups are malformed, and what matters is the tree
    // the parser had built by the time it gave up.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // The check is one-sided. Counting too deep at worst refuses an odd text, but counting too
    // shallow would let the parser recurse further than the limit allows.
    ASSERT_GE(xmllimits::ElementDepth(text, 1000), TreeDepth(&doc)) << text;
  }
}

TEST(XmlParse, RefusesDeepNestingBeforeTheParserSeesIt) {
  TiXmlDocument doc;
  std::string why;
  EXPECT_FALSE(xmllimits::Parse(testing_support::NestedElements("r", 60000), doc, &why));
  EXPECT_EQ(why, "its elements nest more than 64 deep");
  // A document without an error and without children shows that the refusal came before the parser
  // ran. The same document is then used for the next parse.
  EXPECT_FALSE(doc.Error());
  EXPECT_EQ(doc.FirstChild(), nullptr);

  EXPECT_TRUE(xmllimits::Parse(testing_support::NestedElements("r", 64), doc, &why));
  EXPECT_EQ(TreeDepth(&doc), 64);

  // Nested only 2 deep, this text passes the depth check and fails in the parser, so the reason
  // must carry the parser's position.
  EXPECT_FALSE(xmllimits::Parse("<r><s></r>", doc, &why));
  EXPECT_NE(why.find("at line 1, column"), std::string::npos) << why;
}

// Each text lies against an unmapped page: a parser that reads one byte past its NUL faults.
TEST(XmlParse, TextsThatStopInsideACharacterAreRefusedBeforeTheParserReadsPastThem) {
  struct Case {
    const char* label;
    std::string text;
  };
  // The last case gives its length, 8, because a string built from the bare literal would end at
  // the NUL after "<a>".
  const Case refused[] = {
      {"declaration", "<?xml version=\"\xE4"},
      {"element name", "<\xE4"},
      {"attribute", "<a x='\xF0\x9F"},
      {"text", "<a>\xC3"},
      {"comment", "<a><!--\xE4\xB8"},
      {"after the root", "<a/>\xF0"},
      {"a stray continuation byte", "<a>\x80</a>"},
      {"a NUL inside", std::string("<a>\0</a>", 8)},
  };
  for (const Case& c : refused) {
    fuzzing::GuardedText guarded(c.text.data(), c.text.size());
    TiXmlDocument doc;
    std::string why;
    EXPECT_FALSE(xmllimits::Parse(guarded.data(), guarded.size(), doc, &why)) << c.label;
    EXPECT_EQ(why, "the text is not UTF-8") << c.label;
    // The overload that takes a string must refuse the same text as the one that takes pointer and
    // size.
    EXPECT_FALSE(xmllimits::Parse(c.text, doc, &why)) << c.label;
  }
  // Whole characters up to the very end parse, against the guard too.
  const std::string whole =
      "<?xml version=\"1.0\"?><\xC3\xA4 x='\xF0\x9F\x8C\x8D'>\xE4\xB8\xAD</\xC3\xA4>";
  fuzzing::GuardedText guarded(whole.data(), whole.size());
  TiXmlDocument doc;
  std::string why;
  // Asserted, since the next line follows the root element, which a failed parse may not have
  // made.
  ASSERT_TRUE(xmllimits::Parse(guarded.data(), guarded.size(), doc, &why)) << why;
  EXPECT_STREQ(doc.RootElement()->GetText(), "\xE4\xB8\xAD");
}

}  // namespace
