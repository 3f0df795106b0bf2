#include "support/XMLParser.h"

#include <thread>

#include "support/Log.h"
#include "support/StringUtils.h"
#include "support/XmlNesting.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(XMLParser, QueriesTakeTheFirstMatchAndLeaveTheOutTextOnAMiss) {
    const XMLParser parser(L"<r><a k='v'> 1 </a><b/><a>2</a><e><n>x</n><v>y</v></e></r>");
    EXPECT_EQ(parser.textAt(L"/r/a"), L"1");
    EXPECT_EQ(parser.textAt(L"//e[n='x']/v"), L"y");
    EXPECT_EQ(parser.textAt(L"//v "), L"y");

    std::wstring kept = L"kept";
    EXPECT_FALSE(parser.stringValueForXQuery(L"/a", kept));
    EXPECT_EQ(kept, L"kept");

    EXPECT_TRUE(parser.nodeExistsXQuery(L"/r/a/@k"));
    EXPECT_FALSE(parser.getNodeForXQuery(L"/r/a/@k"));

    int count = -1;
    const XmlNodeList list = parser.getNodeListForXQuery(L"//a", &count);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(parser.stringValueAtIndexFromNodeList(list, 1, kept));
    EXPECT_EQ(kept, L"2");
    EXPECT_FALSE(parser.getNodeAtIndexFromNodeList(list, 2));
    EXPECT_FALSE(parser.getNodeAtIndexFromNodeList(list, -1));
    EXPECT_FALSE(parser.getNodeListForXQuery(L"//z", &count));
    EXPECT_EQ(count, 0);
}

TEST(XMLParser, MapsSkipEmptyChildrenAndKeepTheFirstOfAName) {
    const XMLParser parser(L"<r k='a&amp;b'><a>1</a><b/><a>2</a></r>");
    EXPECT_EQ(parser.getMapFromNode(parser.root()), (TextMap{{L"a", L"1"}}));
    EXPECT_EQ(parser.getAttrsMapOfNode(parser.root()), (TextMap{{L"k", L"a&b"}}));
    EXPECT_EQ(parser.getMapOfNode(parser.getNodeForXQuery(L"//a")), (TextMap{{L"a", L"1"}}));
    EXPECT_THAT(parser.getMapOfNode(parser.getNodeForXQuery(L"//b")), IsEmpty());

    int count = 0;
    EXPECT_TRUE(parser.getChildNodeListOfNode(parser.root(), &count));
    EXPECT_EQ(count, 3);

    std::wstring inner;
    EXPECT_TRUE(parser.getNodeXMLString(parser.root(), inner));
    EXPECT_EQ(inner, L"<a>1</a>");
    EXPECT_FALSE(parser.getNodeXMLString(parser.getNodeForXQuery(L"//b"), inner));
}

TEST(XMLParser, AFailedParseKeepsTheHeldDocument) {
    XMLParser parser(L"<a>1</a>");
    EXPECT_FALSE(parser.initWithXMLString(L"<a>"));
    EXPECT_EQ(parser.textAt(L"/a"), L"1");
    EXPECT_TRUE(parser.initWithXMLString("<a>\xC3\xA4</a>"));
    EXPECT_EQ(parser.textAt(L"/a"), L"ä");
}

TEST(XMLParser, LogsWhyAnOperationFailed) {
    XMLParser empty(L"rubbish");
    XMLParser held(L"<a/>");
    const LogCapture log(utilsLogFunction);

    EXPECT_FALSE(empty.nodeExistsXQuery(L"/a"));
    EXPECT_FALSE(empty.getNodeForXQuery(L"/a"));
    EXPECT_FALSE(empty.getNodeAtIndexFromNodeList({}, 0));
    EXPECT_THAT(empty.getMapFromNode({}), IsEmpty());
    EXPECT_FALSE(held.addChildToNode(L"b", L"", {}));
    EXPECT_FALSE(held.setValueForXQuery(L"/b", L""));
    EXPECT_FALSE(empty.addAttributeToNode(held.root(), L"k", L"v"));
    EXPECT_THAT(log.lines(), ElementsAre(L"20 getNodeForXQuery ... XMLParser not Initialized ...",
                                         L"20 getNodeAtIndexFromNodeList ... NodeList is null.",
                                         L"20 getMapFromNode ... Node is null.",
                                         L"20 addChildToNode ... node is null!",
                                         L"20  setValueForXQuery... Node does not exists",
                                         L"50 xmldoc not initialized"));
    EXPECT_EQ(log.formats(), log.lines()) << "a host that keeps formats sees the whole text";
}

TEST(XMLParser, AnyTextSurvivesWritingNestingAndReading) {
    for (const std::wstring text :
         {L"a&b<c>", L"&amp; &#65;", L"]]> \"q\" 'a'", L"日本語 ä \U0001F600", L"two\nlines"}) {
        XMLParser inner(L"<inner><set/></inner>");
        inner.addFields(inner.root(), {{L"added", text}});
        inner.addAttributes(inner.root(), {{L"k", text}});
        inner.setValueForXQuery(L"//set", text);

        XMLParser outer(L"<outer/>");
        outer.addDocument(outer.root(), inner.xml());
        outer.addDocument(outer.root(), xmlElement(L"joined", text));

        const XMLParser read(outer.xml());
        EXPECT_EQ(read.textAt(L"/outer/inner/added"), text);
        EXPECT_EQ(read.textAt(L"/outer/inner/set"), text);
        EXPECT_EQ(read.textAt(L"/outer/joined"), text);
        EXPECT_EQ(read.getAttrsMapOfNode(read.getNodeForXQuery(L"//inner"))[L"k"], text);
    }
}

// What XML 1.0 cannot carry is taken out before a DOM sees it, so that every DOM holds the same.
TEST(XMLParser, WritingLeavesOutWhatXmlCannotCarry) {
    const struct {
        std::wstring text, kept;
    } cases[] = {
        {L"u\x01", L"u"},
        {L"p\x1fq", L"pq"},
        {L"\x0b", L""},
        {std::wstring(L"a\0b", 3), L"ab"},
        {L"a\tb\nc", L"a\tb\nc"},
        {L"\uFFFE\uFFFFz\uFFFD", L"z\uFFFD"},
        {L"\U0001F600", L"\U0001F600"},
        {std::wstring{L'a', wchar_t(0xD83D)}, L"a"},
        {std::wstring{wchar_t(0xDE00), L'b'}, L"b"},
        {std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)}, L""},
        {std::wstring{wchar_t(0xD83D), wchar_t(0xD83D), wchar_t(0xDE00), wchar_t(0xDE00)},
         L"\U0001F600"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::PrintToString(each.text));
        XMLParser written(L"<r><set/></r>");
        written.addFields(written.root(), {{L"added", each.text}});
        written.addAttributes(written.root(), {{L"k", each.text}});
        written.setValueForXQuery(L"//set", each.text);
        written.addDocument(written.root(), xmlElement(L"joined", each.text));

        const XMLParser read(written.xml());
        ASSERT_TRUE(read);
        EXPECT_EQ(read.textAt(L"/r/added"), each.kept);
        EXPECT_EQ(read.textAt(L"/r/set"), each.kept);
        EXPECT_EQ(read.textAt(L"/r/joined"), each.kept);
        EXPECT_EQ(read.getAttrsMapOfNode(read.root())[L"k"], each.kept);
    }
}

TEST(XMLParser, AMapIsAddedInKeyOrder) {
    XMLParser parser(L"<r/>");
    EXPECT_FALSE(parser.addMapToNode(parser.root(), {}));
    EXPECT_TRUE(parser.addMapToNode(parser.root(), {{L"b", L""}, {L"a", L"1"}}));
    EXPECT_THAT(parser.xml(), IsXml(L"<r><a>1</a><b/></r>"));
}

TEST(XMLParser, PasswordsKeepTheirBlanks) {
    for (const std::wstring password : {L" a&b ", L"  ", L""}) {
        const std::wstring xml = buildXml(L"<r/>", {{L"user", L"u"}, {L"password", password}});
        EXPECT_EQ(XMLParser::untrimmedTextAt(xml, L"//password"), password);
    }
    EXPECT_EQ(XMLParser::untrimmedTextAt(L"<r", L"//password"), L"");
}

TEST(XMLParser, LoadsAFile) {
    // The DOM's own loader reads a path as a URL, and finds no file of the second name.
    for (const wchar_t* name : {L"parser file.xml", L"parser%20file.xml"}) {
        const TemporaryPath file(name);
        XMLParser parser;
        {
            const LogCapture log(utilsLogFunction);
            EXPECT_FALSE(parser.initWithXMLPath(file.path()));
            EXPECT_THAT(log.lines(),
                        ElementsAre(testing::StartsWith(L"40 Failed to load xml " + file.path() +
                                                        L". system error:")));
        }
        writeFile(file.path(), "\xEF\xBB\xBF<a>\xC3\xA4</a>");
        EXPECT_TRUE(parser.initWithXMLPath(file.path()));
        EXPECT_EQ(parser.textAt(L"/a"), L"ä") << name;
    }
}

// Wine's DOM loads no external entity whatever the setting; a DOM that does makes this fail.
TEST(XMLParser, ATextCannotPullInAFile) {
    const TemporaryPath file(L"secret.txt");
    writeFile(file.path(), "classified");
    std::wstring url = L"file:///" + file.path();
    StringUtils::ReplaceAll(url, L"\\", L"/");

    const XMLParser parser(L"<!DOCTYPE a [<!ENTITY e SYSTEM '" + url + L"'>]><a>&e;</a>");
    EXPECT_EQ((parser.textAt(L"/a") + parser.xml()).find(L"classified"), std::wstring::npos);
}

TEST(XMLParser, ADocumentNestedPastTheBoundReadsAsNotXml) {
    XMLParser parser(L"<a>1</a>");
    for (const std::size_t depth : {kMaxXmlNesting + 1, std::size_t{200000}})
        EXPECT_FALSE(parser.initWithXMLString(nestedXml(depth))) << depth;
    EXPECT_EQ(parser.textAt(L"/a"), L"1");

    EXPECT_TRUE(parser.initWithXMLString(nestedXml(kMaxXmlNesting)));
}

// What looks like a tag inside comments, CDATA, processing instructions, the document type and
// quoted values is text; an empty element takes a level of its own.
TEST(XmlNesting, CountsTheLevelsOfElementsAlone) {
    const struct {
        const wchar_t* xml;
        std::size_t deepest;
    } cases[] = {
        {L"<a><b><c/></b></a>", 3},
        {L"<a><b></b><b></b><b/></a>", 2},
        {L"<?xml version='1.0'?><!-- <b><b> --><a><![CDATA[<b><b>]]><?p <b> ?></a>", 1},
        {L"<a x='>' y=\"/>\"><b z='<b>'></b></a>", 2},
        {L"<!DOCTYPE a [<!ENTITY e '<b>]>'><!-- ]> ' --><?p ]> ' ?>]><a><b/></a>", 2},
        {L"<a\n>\n<b\t/></a\n>", 2},
    };
    for (const auto& [xml, deepest] : cases) {
        const std::wstring_view text = xml;
        EXPECT_TRUE(nestsWithin(text, deepest)) << xml;
        EXPECT_FALSE(nestsWithin(text, deepest - 1)) << xml;
        // A text cut short anywhere is no deeper.
        for (std::size_t length = 0; length < text.size(); ++length)
            EXPECT_TRUE(nestsWithin(text.substr(0, length), deepest)) << xml << length;
    }
}

TEST(XMLParser, NodesAndLaterParsersOutliveTheParserThatStartedCom) {
    const auto comIsRunning = [] {
        ULONG_PTR token = 0;
        return SUCCEEDED(CoGetContextToken(&token));
    };
    std::thread([&] {
        {
            auto first = std::make_unique<XMLParser>(L"<a>1</a>");
            XmlElement node = first->root();
            const XMLParser second(L"<b>2</b>");
            first.reset();
            EXPECT_EQ(second.textOf(node), L"1");
            node = {};
            EXPECT_TRUE(comIsRunning());
            EXPECT_EQ(second.textAt(L"/b"), L"2");
        }
        EXPECT_FALSE(comIsRunning());
    }).join();
}

}  // namespace
}  // namespace vantix::test
