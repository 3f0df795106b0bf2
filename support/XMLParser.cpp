#include "support/XMLParser.h"

#include <ole2.h>

#include "framework/Handles.h"
#include "support/FileUtils.h"
#include "support/Log.h"
#include "support/StringUtils.h"
#include "support/XmlNesting.h"

// The toolchain's headers leave the ids of these interfaces out.
__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933bf95, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98,
                0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMElement, 0x2933bf86, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98,
                0x3e, 0x60)

namespace vantix {

class ComApartment {
public:
    ComApartment() : comInitialized_(SUCCEEDED(CoInitialize(nullptr))) { ++liveOnThread; }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        --liveOnThread;
        if (comInitialized_)
            CoUninitialize();
    }

    static inline thread_local int liveOnThread = 0;

private:
    bool comInitialized_;
};

namespace {

using Microsoft::WRL::ComPtr;

constexpr Logger logger = utilsLogger(L"XMLParser");

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// {F6D90F11-9C73-11D3-B32E-00C04F990BB4}
constexpr CLSID kVersionIndependentDocument = {
    0xF6D90F11, 0x9C73, 0x11D3, {0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4}};

struct ComError {
    HRESULT code;
};

void check(HRESULT result) {
    if (FAILED(result))
        throw ComError{result};
}

// Runs an operation's DOM calls. When one fails, it is logged and the result is empty.
template <class Body>
auto attempt(LogFormat operation, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const ComError& error) {
        const DWORD systemError = GetLastError();
        const JoinedLogFormat line{L"Caught exception in ... ", operation,
                                   L". com error:%x  system error:%d"};
        if (std::wstring_view(operation.text) == L"stringValueForXQuery")
            logger.detail(line, error.code, systemError);
        else
            logger.warning(line, error.code, systemError);
    } catch (...) {
        const DWORD systemError = GetLastError();
        logger.warning(JoinedLogFormat{L"Caught exception in ... ", operation, L". error:%d"},
                       systemError);
    }
    return {};
}

struct BstrCloser {
    void operator()(BSTR text) const { SysFreeString(text); }
};
using UniqueBstr = Unique<BSTR, BstrCloser>;

UniqueBstr makeBstr(std::wstring_view text) {
    UniqueBstr copy(SysAllocStringLen(text.data(), text.size()));
    if (!copy)
        throw ComError{E_OUTOFMEMORY};
    return copy;
}

// A text for the DOM to store; see withoutNonXmlCharacters.
UniqueBstr makeXmlText(std::wstring_view text) {
    return makeBstr(withoutNonXmlCharacters(text));
}

// Borrows the text.
VARIANT asVariant(const UniqueBstr& text) {
    VARIANT variant{};
    variant.vt = VT_BSTR;
    variant.bstrVal = text.get();
    return variant;
}

using TextProperty = HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*)(BSTR*);

bool tryRead(IXMLDOMNode* node, TextProperty property, std::wstring& out) {
    UniqueBstr text;
    if (FAILED((node->*property)(Out(text))))
        return false;
    out = text ? text.get() : L"";
    return true;
}

std::wstring read(IXMLDOMNode* node, TextProperty property) {
    UniqueBstr text;
    check((node->*property)(Out(text)));
    return text ? text.get() : L"";
}

std::wstring readValue(IXMLDOMNode* node) {
    VARIANT value{};
    check(node->get_nodeValue(&value));
    const UniqueBstr text(value.vt == VT_BSTR ? value.bstrVal : nullptr);
    return text ? text.get() : L"";
}

// Null outside the list.
ComPtr<IXMLDOMNode> itemOf(IXMLDOMNodeList* list, long index) {
    ComPtr<IXMLDOMNode> item;
    if (index >= 0)
        list->get_item(index, &item);
    return item;
}

// Goes from sibling to sibling: indexing a list of children starts over for each of them.
std::vector<ComPtr<IXMLDOMNode>> childrenOf(IXMLDOMNode* node) {
    std::vector<ComPtr<IXMLDOMNode>> children;
    ComPtr<IXMLDOMNode> child;
    check(node->get_firstChild(&child));
    while (child) {
        children.push_back(child);
        child.Reset();
        check(children.back()->get_nextSibling(&child));
    }
    return children;
}

XmlElement asElement(const ComPtr<IXMLDOMNode>& node, std::shared_ptr<ComApartment> apartment) {
    ComPtr<IXMLDOMElement> element;
    if (!node || FAILED(node.As(&element)))
        return {};
    return {std::move(element), std::move(apartment)};
}

const CLSID& documentClassForTexts() {
    static const CLSID documentClass = [] {
        CLSID found = kVersionIndependentDocument;
        const ComApartment forLookUp;
        CLSIDFromProgID(L"MSXML2.DOMDocument.3.0", &found);
        return found;
    }();
    return documentClass;
}

ComPtr<IXMLDOMDocument2> instantiate(const CLSID& documentClass) {
    ComPtr<IUnknown> object;
    ComPtr<IXMLDOMDocument2> document;
    if (SUCCEEDED(CoCreateInstance(documentClass, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(&object))) &&
        SUCCEEDED(OleRun(object.Get())))
        object.As(&document);
    return document;
}

DomPtr<IXMLDOMDocument2> createDocument(const CLSID& documentClass) {
    // COM that another parser started would end with that parser.
    std::shared_ptr<ComApartment> apartment;
    if (ComApartment::liveOnThread > 0)
        apartment = std::make_shared<ComApartment>();

    ComPtr<IXMLDOMDocument2> document = instantiate(documentClass);
    if (!document) {
        if (!apartment)
            apartment = std::make_shared<ComApartment>();
        document = instantiate(documentClass);
    }
    if (!document) {
        logger.warning(L"Failed in MSXML create instance error:%d", GetLastError());
        return {};
    }
    check(document->put_async(VARIANT_FALSE));
    check(document->put_resolveExternals(VARIANT_FALSE));

    // A few nested entities can expand to any size. A DOM that lacks the setting is still usable.
    VARIANT prohibit{};
    prohibit.vt = VT_BOOL;
    prohibit.boolVal = VARIANT_TRUE;
    document->setProperty(makeBstr(L"ProhibitDTD").get(), prohibit);
    return {std::move(document), std::move(apartment)};
}

// A text nested too deep reads as one that does not parse, though the DOM never sees it.
bool loadText(IXMLDOMDocument2* document, const std::wstring& xml) {
    if (!nestsWithin(xml, kMaxXmlNesting))
        return false;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(makeBstr(xml).get(), &loaded);
    return loaded == VARIANT_TRUE;
}

bool isGiven(const XmlNode& node, LogFormat operation) {
    if (!node)
        logger.detail(JoinedLogFormat{operation, L" ... Node is null."});
    return static_cast<bool>(node);
}

bool isGivenForWriting(const XmlNode& node, LogFormat operation) {
    if (!node)
        logger.detail(JoinedLogFormat{operation, L" ... node is null!"});
    return static_cast<bool>(node);
}

}  // namespace

bool XMLParser::hasDocument(LogFormat operation) const {
    if (!document_)
        logger.detail(JoinedLogFormat{operation, L" ... XMLParser not Initialized ..."});
    return static_cast<bool>(document_);
}

bool XMLParser::initWithXMLString(const std::wstring& xml) {
    return attempt(L"initWithXMLString", [&] {
        const Document document = createDocument(documentClassForTexts());
        if (!document || !loadText(document.get(), xml))
            return false;
        document_ = document;
        return true;
    });
}

bool XMLParser::initWithXMLString(const std::string& utf8) {
    std::wstring xml;
    return StringUtils::Utf8ToNative(utf8, xml) && initWithXMLString(xml);
}

bool XMLParser::initWithXMLPath(const std::wstring& path) {
    return attempt(L"initWithXMLPath", [&] {
        const Document document = createDocument(kVersionIndependentDocument);
        if (!document)
            return false;
        VARIANT_BOOL loaded = VARIANT_FALSE;
        document->load(asVariant(makeBstr(path)), &loaded);
        std::wstring xml;
        if (loaded != VARIANT_TRUE &&
            !(FileUtils::ReadTextFile(path, xml) && loadText(document.get(), xml))) {
            logger.warning(L"Failed to load xml %s. system error:%d", path, GetLastError());
            return false;
        }
        document_ = document;
        return true;
    });
}

// Null when nothing is selected. A rejected path is reported here, for every query alike.
XmlNodeList XMLParser::select(XmlPath path, long& length) const {
    length = 0;
    return attempt(L"nodeExistsXQuery", [&]() -> XmlNodeList {
        ComPtr<IXMLDOMNodeList> list;
        check(document_->selectNodes(makeBstr(path.text).get(), &list));
        if (list)
            check(list->get_length(&length));
        if (length == 0)
            return {};
        return {std::move(list), document_.apartment()};
    });
}

bool XMLParser::nodeExistsXQuery(XmlPath path) const {
    long length = 0;
    return document_ && select(path, length);
}

bool XMLParser::stringValueForXQuery(XmlPath path, std::wstring& value) const {
    constexpr const wchar_t* kOperation = L"stringValueForXQuery";
    return hasDocument(kOperation) && attempt(kOperation, [&] {
               long length = 0;
               const XmlNodeList list = select(path, length);
               const ComPtr<IXMLDOMNode> first = list ? itemOf(list.get(), 0) : nullptr;
               if (!first)
                   return false;
               value = read(first.Get(), &IXMLDOMNode::get_text);
               return true;
           });
}

XmlElement XMLParser::getNodeForXQuery(XmlPath path) const {
    if (!hasDocument(L"getNodeForXQuery"))
        return {};
    long length = 0;
    const XmlNodeList list = select(path, length);
    return list ? asElement(itemOf(list.get(), 0), list.apartment()) : XmlElement();
}

XmlNodeList XMLParser::getNodeListForXQuery(XmlPath path, int* count) const {
    long length = 0;
    XmlNodeList list = hasDocument(L"getNodeListForXQuery") ? select(path, length) : XmlNodeList();
    if (count)
        *count = length;
    return list;
}

bool XMLParser::setValueForXQuery(XmlPath path, const std::wstring& text) {
    if (!document_) {
        logger.detail(L" setValueForXQuery... XMLParser not Initialized ...:%d", GetLastError());
        return false;
    }
    return attempt(L"setValueForXQuery", [&] {
        ComPtr<IXMLDOMNodeList> list;
        check(document_->selectNodes(makeBstr(path.text).get(), &list));
        long length = 0;
        if (!list || FAILED(list->get_length(&length)) || length == 0) {
            logger.detail(L" setValueForXQuery... Node does not exists");
            return false;
        }
        const ComPtr<IXMLDOMNode> first = itemOf(list.Get(), 0);
        if (!first) {
            logger.detail(L" setValueForXQuery... failed in getting node pointer");
            return false;
        }
        check(first->put_text(makeXmlText(text).get()));
        return true;
    });
}

XmlElement XMLParser::getNodeAtIndexFromNodeList(const XmlNodeList& list, int index) const {
    if (!list) {
        logger.detail(L"getNodeAtIndexFromNodeList ... NodeList is null.");
        return {};
    }
    if (!hasDocument(L"getNodeAtIndexFromNodeList"))
        return {};
    return asElement(itemOf(list.get(), index), list.apartment());
}

bool XMLParser::stringValueAtIndexFromNodeList(const XmlNodeList& list, int index,
                                               std::wstring& text) const {
    const ComPtr<IXMLDOMNode> item = list && document_ ? itemOf(list.get(), index) : nullptr;
    return item && tryRead(item.Get(), &IXMLDOMNode::get_text, text);
}

XmlNodeList XMLParser::getChildNodeListOfNode(const XmlNode& node, int* count) const {
    if (!count)
        return {};
    *count = 0;
    ComPtr<IXMLDOMNodeList> list;
    long length = 0;
    if (!node || !document_ || node->get_childNodes(&list) != S_OK ||
        FAILED(list->get_length(&length)) || length == 0)
        return {};
    *count = length;
    return {std::move(list), node.apartment()};
}

TextMap XMLParser::getAttrsMapOfNode(const XmlNode& node) const {
    constexpr const wchar_t* kOperation = L"getAttrsMapOfNode";
    if (!isGiven(node, kOperation) || !hasDocument(kOperation))
        return {};
    return attempt(kOperation, [&] {
        TextMap values;
        ComPtr<IXMLDOMNamedNodeMap> attributes;
        long length = 0;
        if (FAILED(node->get_attributes(&attributes)) || !attributes)
            logger.detail(L"Failed to get Attributes from the Node :%d", GetLastError());
        else if (FAILED(attributes->get_length(&length)))
            logger.detail(L"Failed to number of Attributes for the Node :%d", GetLastError());

        for (long index = 0; index < length; ++index) {
            ComPtr<IXMLDOMNode> attribute;
            check(attributes->get_item(index, &attribute));
            if (attribute)
                values.emplace(read(attribute.Get(), &IXMLDOMNode::get_nodeName),
                               readValue(attribute.Get()));
        }
        return values;
    });
}

TextMap XMLParser::getMapFromNode(const XmlNode& node) const {
    constexpr const wchar_t* kOperation = L"getMapFromNode";
    if (!isGiven(node, kOperation) || !hasDocument(kOperation))
        return {};
    return attempt(kOperation, [&] {
        TextMap texts;
        for (const ComPtr<IXMLDOMNode>& child : childrenOf(node.get())) {
            std::wstring text = read(child.Get(), &IXMLDOMNode::get_text);
            if (!text.empty())
                texts.emplace(read(child.Get(), &IXMLDOMNode::get_nodeName), std::move(text));
        }
        return texts;
    });
}

TextMap XMLParser::getMapOfNode(const XmlNode& node) const {
    constexpr const wchar_t* kOperation = L"getMapOfNode";
    if (!isGiven(node, kOperation) || !hasDocument(kOperation))
        return {};
    return attempt(kOperation, [&] {
        const std::wstring text = read(node.get(), &IXMLDOMNode::get_text);
        return text.empty() ? TextMap()
                            : TextMap{{read(node.get(), &IXMLDOMNode::get_nodeName), text}};
    });
}

bool XMLParser::getNodeName(const XmlNode& node, std::wstring& name) const {
    return isGiven(node, L"getNodeName") && hasDocument(L"getNodeName") &&
           tryRead(node.get(), &IXMLDOMNode::get_nodeName, name);
}

bool XMLParser::getRootNode(XmlElement& root) const {
    ComPtr<IXMLDOMElement> element;
    if (!hasDocument(L"getRootNode") || document_->get_documentElement(&element) != S_OK)
        return false;
    root = {std::move(element), document_.apartment()};
    return true;
}

bool XMLParser::addChildToNode(const XmlNode& child, const XmlNode& parent) {
    if (!child || !parent) {
        logger.detail(L"addChildToNode ... newNode or node is null!");
        return false;
    }
    return hasDocument(L"addChildToNode") && attempt(L"addChildToNode", [&] {
               ComPtr<IXMLDOMNode> appended;
               check(parent->appendChild(child.get(), &appended));
               return true;
           });
}

bool XMLParser::addChildToNode(const std::wstring& name, const std::wstring& text,
                               const XmlNode& parent, XmlElement* added) {
    constexpr const wchar_t* kOperation = L"addChildToNode";
    if (!isGivenForWriting(parent, kOperation) || !hasDocument(kOperation))
        return false;
    return attempt(kOperation, [&] {
        VARIANT type{};
        type.vt = VT_I4;
        type.lVal = NODE_ELEMENT;
        ComPtr<IXMLDOMNode> element;
        check(document_->createNode(type, makeBstr(name).get(), makeBstr(L"").get(), &element));
        if (const std::wstring carried = withoutNonXmlCharacters(text); !carried.empty())
            check(element->put_text(makeBstr(carried).get()));
        ComPtr<IXMLDOMNode> appended;
        check(parent->appendChild(element.Get(), &appended));
        if (added)
            *added = asElement(appended, document_.apartment());
        return true;
    });
}

bool XMLParser::addMapToNode(const XmlNode& parent, const TextMap& children) {
    bool lastAdded = false;
    for (const auto& [name, text] : children)
        lastAdded = addChildToNode(name, text, parent);
    return lastAdded;
}

bool XMLParser::addAttributeToNode(const XmlElement& element, const std::wstring& name,
                                   const std::wstring& value) {
    if (!document_) {
        logger.error(L"xmldoc not initialized");
        return false;
    }
    try {
        check(element ? element->setAttribute(makeBstr(name).get(), asVariant(makeXmlText(value)))
                      : E_POINTER);
        return true;
    } catch (const ComError& error) {
        logger.error(L"Error Occured. com error:%x system error:%d\n", error.code, GetLastError());
        return false;
    }
}

bool XMLParser::getXMLString(std::wstring& xml) const {
    return hasDocument(L"getXMLString") && attempt(L"getXMLString", [&] {
               return tryRead(document_.get(), &IXMLDOMNode::get_xml, xml);
           });
}

bool XMLParser::getXMLStringOfNode(const XmlNode& node, std::wstring& xml) const {
    constexpr const wchar_t* kOperation = L"getXMLStringOfNode";
    return isGivenForWriting(node, kOperation) && hasDocument(kOperation) &&
           attempt(kOperation, [&] { return tryRead(node.get(), &IXMLDOMNode::get_xml, xml); });
}

bool XMLParser::getNodeXMLString(const XmlNode& node, std::wstring& xml) const {
    constexpr const wchar_t* kOperation = L"getNodeXMLString";
    if (!isGivenForWriting(node, kOperation) || !hasDocument(kOperation))
        return false;
    return attempt(kOperation, [&] {
        ComPtr<IXMLDOMNode> first;
        check(node->get_firstChild(&first));
        return first && tryRead(first.Get(), &IXMLDOMNode::get_xml, xml);
    });
}

std::wstring XMLParser::textAt(XmlPath path) const {
    std::wstring text;
    stringValueForXQuery(path, text);
    return text;
}

std::vector<XmlElement> XMLParser::elementsAt(XmlPath path) const {
    std::vector<XmlElement> elements;
    int count = 0;
    const XmlNodeList list = getNodeListForXQuery(path, &count);
    for (int index = 0; index < count; ++index) {
        if (const XmlElement element = getNodeAtIndexFromNodeList(list, index))
            elements.push_back(element);
    }
    return elements;
}

std::vector<XmlElement> XMLParser::childElements(const XmlNode& node) const {
    if (!node)
        return {};
    return attempt(L"childElements", [&] {
        std::vector<XmlElement> elements;
        for (const ComPtr<IXMLDOMNode>& child : childrenOf(node.get())) {
            if (const XmlElement element = asElement(child, node.apartment()))
                elements.push_back(element);
        }
        return elements;
    });
}

std::wstring XMLParser::nameOf(const XmlNode& node) const {
    std::wstring name;
    getNodeName(node, name);
    return name;
}

std::wstring XMLParser::textOf(const XmlNode& node) const {
    std::wstring text;
    if (node)
        tryRead(node.get(), &IXMLDOMNode::get_text, text);
    return text;
}

XmlElement XMLParser::root() const {
    XmlElement element;
    getRootNode(element);
    return element;
}

std::wstring XMLParser::xml() const {
    std::wstring text;
    getXMLString(text);
    return text;
}

XmlElement XMLParser::addElement(const XmlNode& parent, const wchar_t* name, XmlFields fields) {
    XmlElement element;
    if (addChildToNode(name, {}, parent, &element))
        addFields(element, fields);
    return element;
}

void XMLParser::addFields(const XmlNode& parent, XmlFields fields) {
    for (const XmlField& field : fields)
        addChildToNode(field.name, field.text, parent);
}

void XMLParser::addAttributes(const XmlElement& element, XmlFields attributes) {
    for (const XmlField& attribute : attributes)
        addAttributeToNode(element, attribute.name, attribute.text);
}

void XMLParser::addDocument(const XmlNode& parent, const std::wstring& xml) {
    if (xml.empty())
        return;
    if (const XMLParser other(xml); other)
        addChildToNode(other.root(), parent);
}

std::wstring XMLParser::untrimmedTextAt(const std::wstring& xml, XmlPath path) {
    return attempt(L"untrimmedTextAt", [&] {
        std::wstring text;
        XMLParser parser;
        parser.document_ = createDocument(documentClassForTexts());
        if (!parser)
            return text;
        check(parser.document_->put_preserveWhiteSpace(VARIANT_TRUE));
        const XmlElement element =
            loadText(parser.document_.get(), xml) ? parser.getNodeForXQuery(path) : XmlElement();
        if (!element)
            return text;
        // Not every DOM's `text` property heeds the setting; a node's value always does.
        for (const ComPtr<IXMLDOMNode>& child : childrenOf(element.get())) {
            DOMNodeType type = NODE_INVALID;
            check(child->get_nodeType(&type));
            if (type == NODE_TEXT || type == NODE_CDATA_SECTION)
                text += readValue(child.Get());
        }
        return text;
    });
}

std::wstring buildXml(const wchar_t* emptyDocument, XmlFields fields) {
    XMLParser document(emptyDocument);
    document.addFields(document.root(), fields);
    return document.xml();
}

std::wstring xmlElement(const wchar_t* name, const std::wstring& text) {
    std::wstring escaped = withoutNonXmlCharacters(text);
    StringUtils::ReplaceAll(escaped, L"&", L"&amp;");
    StringUtils::ReplaceAll(escaped, L"<", L"&lt;");
    StringUtils::ReplaceAll(escaped, L">", L"&gt;");
    return L'<' + std::wstring(name) + L'>' + escaped + L"</" + name + L'>';
}

bool isXmlCharacterAt(std::wstring_view text, std::size_t index) {
    const wchar_t unit = text[index];
    if (unit < 0x20)
        return unit == L'\t' || unit == L'\n' || unit == L'\r';
    if (isHighSurrogate(unit))
        return index + 1 < text.size() && isLowSurrogate(text[index + 1]);
    if (isLowSurrogate(unit))
        return index > 0 && isHighSurrogate(text[index - 1]);
    return unit != 0xFFFE && unit != 0xFFFF;
}

// Handed a character that XML 1.0 cannot carry, one DOM drops it silently and another refuses the
// whole text, so what a document held would depend on the platform. Every text that is written
// comes through here first, and no DOM ever sees one.
std::wstring withoutNonXmlCharacters(std::wstring_view text) {
    std::wstring kept;
    kept.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (isXmlCharacterAt(text, index))
            kept += text[index];
    }
    return kept;
}

}  // namespace vantix
