#include "tests/common/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/XMLParser.h"

namespace vantix::test {
namespace {

std::wstring canonical(const XMLParser& document, const XmlElement& element) {
    const std::wstring name = document.nameOf(element);
    std::wstring xml = L'<' + name;
    for (const auto& [attribute, value] : document.getAttrsMapOfNode(element))
        xml += L' ' + attribute + L"='" + value + L'\'';
    xml += L'>';
    const std::vector<XmlElement> children = document.childElements(element);
    for (const XmlElement& child : children)
        xml += canonical(document, child);
    if (children.empty() && !document.textOf(element).empty())
        xml += L'"' + document.textOf(element) + L'"';
    return xml + L"</" + name + L'>';
}

}  // namespace

std::wstring nestedXml(std::size_t depth) {
    std::wstring opening;
    std::wstring closing;
    for (std::size_t level = 0; level < depth; ++level) {
        opening += L"<data>";
        closing += L"</data>";
    }
    return opening + closing;
}

void arriveAndSpin(std::atomic<int>& arrived, int count) {
    ++arrived;
    for (const DWORD start = GetTickCount(); arrived < count && GetTickCount() - start < 10000;)
        std::this_thread::yield();
}

bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

std::wstring canonicalXml(const std::wstring& xml) {
    const XMLParser document(xml);
    return document ? canonical(document, document.root()) : L"not XML: " + xml;
}

int countGdiObjects() {
    int count = 0;
    for (UINT_PTR value = 1; value <= 0xFFFF; ++value)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0;
    return count;
}

int countKernelHandles() {
    int count = 0;
    DWORD flags = 0;
    for (UINT_PTR value = 4; value <= 0x4000; value += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    return count;
}

TemporaryPath::TemporaryPath(const std::wstring& name)
    : path_((std::filesystem::temp_directory_path() / name).wstring()) {}

TemporaryPath::~TemporaryPath() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::wstring& path, const std::string& bytes) {
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace vantix::test
