#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/XmlNode.h"

namespace vantix {

struct LogFormat;

// A query path. Only a literal converts to one: outside text could change the query, or crash the
// DOM. Select the candidates and compare their texts instead.
struct XmlPath {
    consteval XmlPath(const wchar_t* literal) : text(literal) {}
    const wchar_t* text;
};

// An element that holds a text.
struct XmlField {
    const wchar_t* name;
    std::wstring text;
};

using XmlFields = std::initializer_list<XmlField>;
using TextMap = std::map<std::wstring, std::wstring>;

// One XML document on MSXML 3.0, used by one thread. No operation throws: a failure is logged and
// gives false, null or an empty result, and leaves the out-parameters and the document as they
// were. Text is escaped when written; a document never reads other files or URLs. A text nested
// deeper than kMaxXmlNesting reads as one that does not parse.
class XMLParser {
public:
    XMLParser() = default;
    explicit XMLParser(const std::wstring& xml) { initWithXMLString(xml); }
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    bool initWithXMLString(const std::wstring& xml);
    bool initWithXMLString(const std::string& utf8);
    bool initWithXMLPath(const std::wstring& path);

    // Whether a document is held.
    explicit operator bool() const { return static_cast<bool>(document_); }

    // Queries. They take the first node that a path selects; texts come trimmed.
    bool nodeExistsXQuery(XmlPath path) const;
    bool stringValueForXQuery(XmlPath path, std::wstring& value) const;
    XmlElement getNodeForXQuery(XmlPath path) const;
    XmlNodeList getNodeListForXQuery(XmlPath path, int* count = nullptr) const;
    bool setValueForXQuery(XmlPath path, const std::wstring& text);

    // Lists and nodes.
    XmlElement getNodeAtIndexFromNodeList(const XmlNodeList& list, int index) const;
    bool stringValueAtIndexFromNodeList(const XmlNodeList& list, int index,
                                        std::wstring& text) const;
    XmlNodeList getChildNodeListOfNode(const XmlNode& node, int* count) const;
    TextMap getAttrsMapOfNode(const XmlNode& node) const;
    TextMap getMapFromNode(const XmlNode& node) const;  // children with a text; the first of a name
    TextMap getMapOfNode(const XmlNode& node) const;
    bool getNodeName(const XmlNode& node, std::wstring& name) const;
    bool getRootNode(XmlElement& root) const;

    // Building. A node may come from another parser's document, and is moved.
    bool addChildToNode(const XmlNode& child, const XmlNode& parent);
    bool addChildToNode(const std::wstring& name, const std::wstring& text, const XmlNode& parent,
                        XmlElement* added = nullptr);
    bool addMapToNode(const XmlNode& parent, const TextMap& children);
    bool addAttributeToNode(const XmlElement& element, const std::wstring& name,
                            const std::wstring& value);

    // Serialising: the document, a node, a node's first child.
    bool getXMLString(std::wstring& xml) const;
    bool getXMLStringOfNode(const XmlNode& node, std::wstring& xml) const;
    bool getNodeXMLString(const XmlNode& node, std::wstring& xml) const;

    // Short forms for callers to whom a missing value is an empty one.
    std::wstring textAt(XmlPath path) const;
    bool isTrueAt(XmlPath path) const { return textAt(path) == L"true"; }
    std::vector<XmlElement> elementsAt(XmlPath path) const;
    std::vector<XmlElement> childElements(const XmlNode& node) const;
    std::wstring nameOf(const XmlNode& node) const;
    std::wstring textOf(const XmlNode& node) const;
    XmlElement root() const;
    std::wstring xml() const;

    // Appends an element that holds the fields, and returns it.
    XmlElement addElement(const XmlNode& parent, const wchar_t* name, XmlFields fields = {});
    void addFields(const XmlNode& parent, XmlFields fields);
    void addAttributes(const XmlElement& element, XmlFields attributes);

    // Appends the root of another document. A text that is not XML adds nothing.
    void addDocument(const XmlNode& parent, const std::wstring& xml);

    // Like textAt, with the white space at the ends: for passwords.
    static std::wstring untrimmedTextAt(const std::wstring& xml, XmlPath path);

private:
    using Document = DomPtr<IXMLDOMDocument2>;

    bool hasDocument(LogFormat operation) const;
    XmlNodeList select(XmlPath path, long& length) const;

    Document document_;
};

// The fields under a root that is given as an empty document, such as "<data/>".
std::wstring buildXml(const wchar_t* emptyDocument, XmlFields fields);

// "<name>text</name>", escaped, and nothing else.
std::wstring xmlElement(const wchar_t* name, const std::wstring& text);

// Whether XML 1.0 can carry the UTF-16 unit at `index`: it cannot carry control characters other
// than tab, line feed and return, U+FFFE, U+FFFF, or half of a surrogate pair without the other.
bool isXmlCharacterAt(std::wstring_view text, std::size_t index);

// The text without the units that XML cannot carry. Every text written above goes through it.
std::wstring withoutNonXmlCharacters(std::wstring_view text);

}  // namespace vantix
