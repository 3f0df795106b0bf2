#include "uimanager/UIManager.h"

#include "core/ApplicationContext.h"
#include "framework/Guard.h"
#include "native/UIContainerMainWindow.h"
#include "support/FileUtils.h"
#include "support/StringUtils.h"
#include "uimanager/ViewLockGuard.h"

namespace vantix {
namespace {

// Taken before uiInitViewLock, never after it.
NamedLock uiCreateViewLock(L"QLNC.LOCK.UICREATEVIEW.ID");

constexpr int kPanelsOfFullSuite = 5;

std::wstring visibilityPayload(bool visible) {
    return xmlElement(L"isVisible", StringUtils::BoolToString(visible));
}

std::wstring describeApplet(const AppletIdentity& applet, bool withArguments) {
    XMLParser document(L"<applet/>");
    const XmlElement root = document.root();
    document.addAttributes(root, {{L"appletID", applet.id}, {L"appletVersion", applet.version}});
    if (withArguments)
        document.addElement(root, L"CommandLineArguments");
    return document.xml();
}

void appendAppletXml(XMLParser& list, const XmlElement& root, const AppletIdentity& applet) {
    list.addElement(root, L"applet",
                    {{L"appletID", applet.id},
                     {L"appletVersion", applet.version},
                     {L"instanceID", applet.instanceId}});
}

}  // namespace

UIManager& UIManager::getInstance() {
    static UIManager instance;
    return instance;
}

std::wstring UIManager::createView(bool initAfter, const FlowEnd& ends) {
    ApplicationContext& context = appContext();
    logger.milestone(L"LoadTimeLogsCreateView");
    if (creatingThread_ == GetCurrentThreadId()) {
        // The host has delivered a message inside this thread's own creation, which still waits
        // for its view. A second view would be the one initialised, and the first would take the
        // main view's place on its return; so the view on its way serves both calls, and is
        // initialised once it has come: a sign-in delivered meanwhile is announced before that.
        if (initAfter)
            oweInitView(ends);
        logger.milestone(L"Inside createView, the view being created on this thread is kept");
        return mainWindowReply(StringUtils::ToHexString(context.mainWindow->getMainWindowHandle()));
    }

    const ViewLockGuard guard(uiCreateViewLock);
    if (!guard || ends())
        return kErrorReply;
    creatingThread_ = GetCurrentThreadId();
    bool windowless = false;
    const std::wstring windowText = [&] {
        const ScopeExit known([this] { creatingThread_ = 0; });
        return requestMainView(ends, windowless);
    }();
    if (windowText.empty()) {
        // Before the launch has made the window: the view that it makes is the one to initialise.
        if (initAfter && windowless)
            oweInitView(ends);
        return kErrorReply;
    }

    // Each initialisation asked for ends with the flow that asked, a sign-in's at a later
    // sign-out, not with the flow that happens to create the view.
    std::optional<FlowEnd> init = takeOwedInitView();
    if (initAfter)
        init = init ? FlowEnd::whenBothEnd(*init, ends) : ends;
    if (init && !(*init)()) {
        waitForDom();
        InitView(true, *init);
    } else if (!initAfter && !ends()) {
        showSignInView(false);
    }
    return mainWindowReply(windowText);
}

bool UIManager::viewCreated() const {
    const std::uint64_t life = appContext().life;
    return mainView_.with([&](const MainView& view) { return view.created && view.life == life; });
}

void UIManager::forgetView() {
    const std::uint64_t life = appContext().life;
    mainView_.with([&](MainView& view) {
        if (view.life == life)
            view.created = false;
    });
}

bool UIManager::hasViewOfThisLife() const {
    const std::uint64_t life = appContext().life;
    return mainView_.with([&](const MainView& view) { return view.life == life; });
}

// Several may ask before the view comes: it is initialised while any of them goes on.
void UIManager::oweInitView(const FlowEnd& ends) {
    const std::uint64_t life = appContext().life;
    mainView_.with([&](MainView& view) {
        if (view.owedInit && view.owedLife == life)
            view.owedInit = FlowEnd::whenBothEnd(*view.owedInit, ends);
        else
            view.owedInit = ends;
        view.owedLife = life;
    });
}

std::optional<FlowEnd> UIManager::takeOwedInitView() {
    const std::uint64_t life = appContext().life;
    std::optional<FlowEnd> owed;
    mainView_.with([&](MainView& view) {
        std::optional<FlowEnd> taken = std::exchange(view.owedInit, std::nullopt);
        // An earlier life's is dropped unasked: what it would ask belongs to that life's context.
        if (view.owedLife == life)
            owed = std::move(taken);
    });
    return owed;
}

std::wstring UIManager::requestMainView(const FlowEnd& ends, bool& windowless) {
    ApplicationContext& context = appContext();
    initializeHiddenPanelList();
    if (ends())
        return {};
    if (context.stageRedirectedColourApplied) {
        sendMessageToUI(L"ApplyStageRedirectedColour");
        if (ends())
            return {};
    }

    const HWND window = context.mainWindow->getMainWindowHandle();
    if (!window) {
        appletTree_.set({});
        logger.error(L"Inside createView, Main Window ptr is NULL");
        windowless = true;
        return {};
    }
    std::wstring windowText = StringUtils::ToHexString(window);
    if (windowText.empty()) {
        appletTree_.set({});
        logger.error(L"Inside createView, windowPtr is NULL");
        return {};
    }

    // Readers keep seeing the old tree until the new one is whole.
    const std::wstring relationships = context.sendToCore(L"GetAppletRelationshipInfo");
    if (ends())
        return {};
    const AppletCatalog catalog(relationships, context.sendToCore(L"GetAppletRegistrationInfo"));
    if (ends())
        return {};
    const AppletTree tree =
        catalog.buildTree(context.hiddenPanels.get(), context.gateway->appletInstanceID());
    appletTree_.set(tree);

    logger.milestone(L"Load UICore & UIMain");
    loadUICoreApplet();
    if (ends() || !loadUIApplets(tree, ends))
        return {};

    Command create = commandTo(knownApplet(applet::kUICore), L"CreateView",
                               describeMainView(catalog, tree, windowText));
    create.mainThread = true;
    domReady = false;
    const std::wstring guid = context.gateway->sendMessage(create);
    logger.milestone(L"View Created");
    mainView_.with([&](MainView& view) {
        view.guid = guid;
        view.life = context.life;
        view.created = true;
    });
    return windowText;
}

void UIManager::waitForDom(const FlowEnd* ends) const {
    const StopSignal& stopping = appContext().stopping;
    for (int tries = 0; tries < 20 && !domReady && !(ends && (*ends)()) && stopping.sleep(100);
         ++tries) {
    }
}

void UIManager::initializeHiddenPanelList() {
    ApplicationContext& context = appContext();
    const XMLParser reply(context.gateway->askCore(L"GetHiddenPanelListInfo"));
    if (!reply) {
        logger.warning(L"initializeHiddenPanelList: Response XML is not valid");
        return;
    }
    for (const XmlElement& panel : reply.elementsAt(L"/hiddenPanels/panel")) {
        const std::wstring name = StringUtils::ToLower(reply.textOf(panel));
        context.hiddenPanels.with([&](auto& hidden) { hidden.insert(name); });
    }
}

void UIManager::loadApplet(const AppletIdentity& applet, const std::wstring& description) {
    appContext().gateway->sendMessageToCore(commandTo(applet, L"LoadApplet", description));
}

void UIManager::loadUICoreApplet() {
    // The core has always been given this very text, white space and all.
    constexpr const wchar_t* kPieces[] = {
        LR"(<applet appletID="Q7Container_UICore" appletVersion="1.0">)",
        L"<CommandLineArguments>",
        L"<appletID>Q7Container_UICore</appletID>",
        L"<appletVersion>1.0</appletVersion>",
        L"<instanceID>1</instanceID>",
        L"</CommandLineArguments>",
    };
    const std::wstring nineTabs(9, L'\t');
    std::wstring description;
    std::wstring indent;
    for (const wchar_t* piece : kPieces) {
        indent += nineTabs;
        description += piece + indent + L' ' + nineTabs + L' ';
    }
    loadApplet(knownApplet(applet::kUICore), description + L"</applet>");
}

bool UIManager::loadUIApplets(const AppletTree& tree, const FlowEnd& ends) {
    const AppletIdentity container = knownApplet(applet::kContainerUI);
    loadApplet(container, describeApplet(container, false));
    for (const AppletInfo& child : distinctApplets(tree)) {
        if (ends())
            return false;
        const AppletIdentity panel{child.uiId, child.version};
        loadApplet(panel, describeApplet(panel, true));
    }
    return !ends();
}

std::wstring UIManager::describeMainView(const AppletCatalog& catalog, const AppletTree& tree,
                                         const std::wstring& windowText) const {
    ApplicationContext& context = appContext();
    std::wstring basePath = context.gateway->appletDIR();
    FileUtils::RemoveFileSpec(basePath);

    XMLParser view(L"<xmldata/>");
    const XmlElement root = view.root();
    // Also one that an earlier life made: the UI core is to let go of it.
    if (const std::wstring previous = mainViewGuid(); !previous.empty())
        view.addFields(root, {{L"oldguid", previous}});
    view.addFields(
        root, {{L"parentViewPtr", windowText},
               {L"instanceId", context.gateway->appletInstanceID()},
               {L"hostHTMLPath", catalog.getAppletModulePath(catalog.standalone().name, L"UICore")},
               {L"locale", context.localizationCache->getLocale()},
               {L"selfUpdateDeprecatedBannerText", context.selfUpdateDeprecatedText.get()},
               {L"selfUpdateDeprecatedBannerLearnMoreText",
                context.localizedStrings->text(L"$$$/QLNC/SelfUpdateDeprecated_LearnMore_Text")},
               {L"appletBasePath", basePath}});
    catalog.writeConfig(tree, view, root);
    const int panels = static_cast<int>(distinctChildrenOf(tree, kContainerName).size());
    view.addFields(root,
                   {{L"hiddenPanelsCount", StringUtils::IntToString(kPanelsOfFullSuite - panels)}});
    return view.xml();
}

Command UIManager::commandTo(const AppletIdentity& target, const std::wstring& message,
                             const std::wstring& xmlData) {
    return Command::toApplet(target, message, xmlData,
                             knownApplet(applet::kSelf, appContext().gateway->appletInstanceID()));
}

std::wstring UIManager::wrapForView(const std::wstring& guid, const std::wstring& payload) {
    XMLParser wrapper(L"<xmldata></xmldata>");
    const XmlElement root = wrapper.root();
    wrapper.addChildToNode(L"guid", guid, root);
    wrapper.addDocument(root, payload);
    return wrapper.xml();
}

std::wstring UIManager::sendMessageToUI(const std::wstring& message, const std::wstring& payload,
                                        Recipient recipient) const {
    const wchar_t* const id =
        recipient == Recipient::UICore ? applet::kUICore : applet::kContainerUI;
    return appContext().gateway->sendMessage(
        commandTo(knownApplet(id), message, wrapForView(mainViewGuid(), payload)));
}

void UIManager::showWaitingSpinner(bool visible) const {
    sendMessageToUI(L"ShowWaitingSpinner", visibilityPayload(visible));
}

void UIManager::showDeprecationBanner(bool visible) const {
    sendMessageToUI(L"ShowSelfUpdateDeprecatedBanner", visibilityPayload(visible));
}

void UIManager::pinToMenu(bool pin) const {
    sendMessageToUI(L"PinToMenu", xmlElement(L"isPin", StringUtils::BoolToString(pin)));
}

std::wstring UIManager::getLoadedAppletsXml() const {
    logger.trace(L"Inside UIManager::getLoadedAppletsXml() to Return the Loaded Applets List");
    XMLParser list(L"<applets/>");
    const XmlElement root = list.root();
    for (const AppletInfo& child : distinctApplets(appletTree_.get()))
        appendAppletXml(list, root, {child.uiId, child.version, child.instanceId});
    appendAppletXml(list, root,
                    knownApplet(applet::kSelf, appContext().gateway->appletInstanceID()));
    appendAppletXml(list, root, knownApplet(applet::kBrowserViews, L"UIXInstance"));

    std::wstring xml = list.xml();
    logger.trace(L"Loaded Applet List XML is %s ....", xml);
    return xml;
}

std::wstring mainWindowReply(const std::wstring& windowText) {
    return L"<OutXMLData>" + xmlElement(L"MainWindowPtr", windowText) + L"</OutXMLData>";
}

}  // namespace vantix
