#include "core/AnalyticsEvent.h"

#include "support/XMLParser.h"

namespace vantix {

bool AnalyticsEvent::addParam(const wchar_t* name, const wchar_t* value) {
    if (!name || !value)
        return false;
    params.emplace_back(name, value);
    return true;
}

std::wstring AnalyticsEvent::toXml() const {
    XMLParser document(L"<event/>");
    const XmlElement root = document.root();
    document.addChildToNode(L"eventCode", eventCode, root);
    for (const XmlField& field : XmlFields{{L"eventSubCode", eventSubCode},
                                           {L"userGuid", userGuid},
                                           {L"eventReqActionCode", eventReqActionCode},
                                           {L"userTID", userTID},
                                           {L"blob", blob}}) {
        if (!field.text.empty())
            document.addChildToNode(field.name, field.text, root);
    }

    const XmlElement list = document.addElement(root, L"eventParamData");
    for (const auto& [name, value] : params) {
        XmlElement param;
        if (!document.addChildToNode(L"eventParam", value, list, &param))
            return {};
        document.addAttributeToNode(param, L"name", name);
    }
    return document.xml();
}

}  // namespace vantix
