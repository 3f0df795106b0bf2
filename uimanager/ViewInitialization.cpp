// What the UIManager tells the main view and the panels once the user is signed in.
#include <functional>

#include "core/AnalyicsClient.h"
#include "core/ApplicationContext.h"
#include "support/StringUtils.h"
#include "uimanager/UIManager.h"
#include "uimanager/ViewLockGuard.h"

namespace vantix {
namespace {

NamedLock uiInitViewLock(L"QLNC.LOCK.UIINITVIEW.ID");

bool isHidden(const std::wstring& appletId) {
    const std::wstring panel = StringUtils::ToLower(appletId.substr(0, appletId.find(L'_')));
    return appContext().hiddenPanels.with(
        [&](const auto& hidden) { return hidden.contains(panel); });
}

std::wstring tabPayload(const std::wstring& tabId) {
    return buildXml(L"<data/>", {{L"TabId", tabId}});
}

}  // namespace

void UIManager::InitView(bool reload, const FlowEnd& ends) {
    ApplicationContext& context = appContext();
    logger.milestone(L"LoadTimeLogs: Inside InitView");
    const ViewLockGuard guard(uiInitViewLock);
    if (!guard)
        return;
    // The GUID may still be an earlier life's, whose view the next "CreateView" replaces.
    if (!hasViewOfThisLife()) {
        logger.warning(L"LoadTimeLogs: InitView before this life has a main view, so returning...");
        return;
    }

    const std::wstring payload = xmlElement(L"reloadData", StringUtils::BoolToString(reload));
    std::wstring firstTab;
    // Each step calls into the host, which may take long; none begins once the flow has ended.
    const std::function<void()> steps[] = {
        [&] { sendMessageToUI(L"INIT", payload, Recipient::ContainerUI); },
        [&] { sendMessageToSubPanels(bl::kInit, payload, ends); },
        [&] { firstTab = getDefaultPanel(ends); },
        [&] { sendMessageToUI(L"ShowTab", tabPayload(firstTab)); },
        [&] { showWaitingSpinner(false); },
        [&] { showSignInView(false); },
        [&] {
            sendMessageToUI(L"CreateSelfUpdateDeprecatedBanner", tabPayload(applet::kContainerUI));
        },
        [&] {
            const bool showBanner = context.isDeprecationBannerDue();
            if (showBanner) {
                AnalyicsClient(context).sendEvent(event::kBannerShown);
                logger.milestone(L"Showing SelfUpdateDeprecatedBanner");
            } else {
                logger.milestone(L"Not Showing SelfUpdateDeprecatedBanner");
            }
            showDeprecationBanner(showBanner);
        },
        [&] {
            if (context.stageRedirectedColourApplied)
                sendMessageToUI(L"ApplyStageRedirectedColour");
        },
    };
    for (const std::function<void()>& step : steps) {
        if (ends())
            return;
        step();
    }
    logger.milestone(L"LoadTimeLogs: Exiting InitView");
}

void UIManager::sendMessageToSubPanels(const std::wstring& message, const std::wstring& xml,
                                       const FlowEnd& ends) const {
    logger.trace(L"LoadTimeLogs: Inside sendMessageToSubPanels");
    XMLParser wrapper(L"<xmldata></xmldata>");
    wrapper.addDocument(wrapper.root(), xml);
    const std::wstring xmlData = wrapper.xml();

    const auto send = [&](const AppletIdentity& panel, auto operation) {
        logger.trace(L"LoadTimeLogs: Sending INIT to %s", panel.id);
        const std::wstring reply = std::invoke(operation, appContext().gateway,
                                               Command::toApplet(panel, message, xmlData));
        logger.trace(L"LoadTimeLogs: Response received for INIT From  %s  is %s", panel.id, reply);
    };

    // The home panel comes after all others have answered, and is not waited for.
    const AppletIdentity home = knownApplet(L"HomePanel_BL");
    bool hasHome = false;
    for (const AppletInfo& child : distinctChildrenOf(appletTree_.get(), kContainerName)) {
        if (ends())
            return;
        const AppletIdentity panel{child.blId, child.version};
        if (panel == home)
            hasHome = true;
        else
            send(panel, &ExternalGateway::sendSyncMessageToApplet);
    }
    if (hasHome && !ends())
        send(home, &ExternalGateway::sendAsyncMessageToApplet);
}

std::wstring UIManager::getDefaultPanel(const FlowEnd& ends) {
    ApplicationContext& context = appContext();
    const std::wstring suggested = context.businessLogic.sendMessage(bl::kFetchDefaultPanel);
    if (!suggested.empty())
        logger.trace(L"getDefaultPanel: Container BL returned %s as default", suggested);

    if (!ends())
        context.prefsManager->getPref(pref::kLastTabVisited);
    const std::wstring last = context.prefsManager->cached(pref::kLastTabVisited);

    std::wstring requested =
        XMLParser(context.launchXml.get()).textAt(L"//CommandLineArguments/appletID");
    if (requested == L"QLM_UI")
        requested = L"AppsPanel_UI";

    if (!requested.empty() && !isHidden(requested)) {
        StringUtils::ReplaceAll(requested, L"BL", L"UI");
        return requested;
    }
    if (!suggested.empty() && !isHidden(suggested))
        return suggested;
    return isHidden(last) ? applet::kHomePanel : last;
}

}  // namespace vantix
