#include "core/ApplicationContext.h"

#include "core/AppletLog.h"
#include "core/MessageHandler.h"
#include "framework/ModalScope.h"
#include "handlers/HandlerTables.h"
#include "native/AlertManager.h"
#include "native/UIWinContainerMainWindow.h"
#include "support/StringUtils.h"
#include "uimanager/StatusBarManager.h"
#include "uimanager/UniversalSettingsMenuHandler.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"ApplicationContext");

using ContextPtr = std::shared_ptr<ApplicationContext>;

// Never destroyed: when the process ends without finalize, it is too late to call the host.
Guarded<ContextPtr>& singleton = *new Guarded<ContextPtr>;

thread_local ApplicationContext* leasedOnThread = nullptr;

ContextPtr existingOrNewInstance() {
    if (ContextPtr existing = singleton.get())
        return existing;
    // Built outside the guard, because it logs. Of two built at once, the first to get here stays.
    const ContextPtr built = std::make_shared<ApplicationContext>();
    return singleton.with([&](ContextPtr& held) {
        if (!held)
            held = built;
        return held;
    });
}

std::unique_ptr<ExternalGateway> beginWithGateway() {
    logger.trace(L"Begin constructor...");
    return std::make_unique<ExternalGateway>();
}

}  // namespace

ApplicationContext::Lease::Lease() : Lease(existingOrNewInstance()) {}

ApplicationContext::Lease::Lease(ContextPtr context)
    : context_(std::move(context)), previous_(std::exchange(leasedOnThread, context_.get())) {}

ApplicationContext::Lease::~Lease() {
    leasedOnThread = previous_;
}

ApplicationContext* ApplicationContext::getInstance() {
    return leasedOnThread ? leasedOnThread : existingOrNewInstance().get();
}

ContextPtr ApplicationContext::existingInstance() {
    return singleton.get();
}

void ApplicationContext::destroyInstance() {
    const Lease context(existingInstance());
    if (!context)
        return;
    // It stays the singleton meanwhile: a message that arrives must not build a new one.
    context->shutDown();
    singleton.with([&](ContextPtr& held) {
        if (held.get() == context.operator->())
            held.reset();
    });
}

ApplicationContext::ApplicationContext()
    : gateway(beginWithGateway()),
      businessLogic(*gateway),
      mainWindow(std::make_unique<UIWinContainerMainWindow>(*this)),
      messageHandler(std::make_unique<MessageHandler>(allHandlerTables())),
      statusBarManager(std::make_unique<StatusBarManager>()),
      alertManager(std::make_unique<AlertManager>(*this)),
      trayNotifier(std::make_unique<CommandSender>(*gateway, AppletIdentity())),
      localizationCache(std::make_unique<LocalizationCache>(*gateway)),
      localizedStrings(std::make_unique<LocalizedStrings>(*localizationCache)),
      prefsManager(std::make_unique<PrefsManager>(*this)),
      menuHandler(std::make_unique<UniversalSettingsMenuHandler>()),
      userProfile(std::make_unique<UserProfileData>()) {
    logger.trace(L"End constructor...");
    quitEvent = QUOBEvents::CreateEvnt();
}

ApplicationContext::~ApplicationContext() {
    mainWindow.reset();
    statusBarManager.reset();
    gateway.reset();
    messageHandler.reset();
    alertManager.reset();
    fontHandles.with(unloadEmbeddedFonts);
    localizationCache.reset();
    localizedStrings.reset();
    prefsManager.reset();
    networkPreferences.set({});
    menuHandler.reset();
    userProfile.reset();
    trayNotifier.reset();
    commandCenter.set(nullptr);
    // The holders only: every thread has ended, or is the one that runs this.
    startupThread.set(nullptr);
    ackWaitThread.set(nullptr);
    threads_.set({});
    quitEvent.reset();
    krvLaunchedEvent.set(nullptr);
    logger.trace(L"ApplicationContext: Destructed...");
}

void ApplicationContext::shutDown() {
    stopping.request();
    gateway->disconnect();
    const auto running = threads_.get();  // complete: none starts after the request
    pseudoProgress.with([](PseudoProgress& progress) {
        if (progress.pseudoProgressStop)
            progress.pseudoProgressStop->request();
    });
    ModalScope::cancelAll();
    // One patience for all: a thread that waits for this very call is given up together with the
    // others. What it goes on to do reaches no host.
    const Deadline patience(kDeadlockPatienceMs);
    for (const std::shared_ptr<WorkerThread>& thread : running)
        thread->join(patience);
    mainWindow->closeWindows();
}

std::shared_ptr<WorkerThread> ApplicationContext::startThread(std::function<void()> function) {
    const auto run = [context = shared_from_this(), function = std::move(function)] {
        const Lease lease(context);
        function();
    };
    return threads_.with([&](auto& threads) -> std::shared_ptr<WorkerThread> {
        std::erase_if(threads, [](const auto& thread) { return thread->hasEnded(); });
        auto thread = std::make_shared<WorkerThread>();
        if (stopping.requested() || !thread->Start(run))
            return nullptr;
        threads.push_back(thread);
        return thread;
    });
}

std::wstring ApplicationContext::sendToCore(const std::wstring& message,
                                            const std::wstring& xmlData) const {
    return gateway->sendMessageToCore({.message = message, .xmlData = xmlData});
}

std::wstring ApplicationContext::sendToHostProcess(const std::wstring& message,
                                                   const std::wstring& xmlData) const {
    return gateway->sendViaHost({.targetType = target::kHostProcess,
                                 .message = message,
                                 .xmlData = xmlData,
                                 .isAsync = true,
                                 .mainThread = true});
}

void ApplicationContext::broadcast(const std::wstring& message, const std::wstring& xmlData) const {
    if (const auto sender = commandCenter.get())
        sender->broadcast(message, xmlData);
}

std::wstring ApplicationContext::localize(const std::wstring& key) const {
    return localizationCache->getLocalizedString(key);
}

std::wstring ApplicationContext::CreateContainerWindow() {
    fontHandles.with([](FontHandles& fonts) {
        if (fonts.empty())
            loadEmbeddedFonts(fonts);
    });
    logger.trace(L"CreateContainerWindow");
    mainWindow->createMainWindow();
    return StringUtils::ToHexString(mainWindow->getMainWindowHandle());
}

void ApplicationContext::showNewVersionDialog() {
    if (!updateNotified || newVersionDialogShown.exchange(true))
        return;
    alertManager->showAlert({.heading = localize(L"$$$/QLNC/NewVersionDialog"),
                             .iconType = AlertWithList::Icon::App,
                             .onActionMessage = bl::kOnUpdateConfirmation,
                             .okText = localize(L"$$$/QLNC/Update"),
                             .cancelText = localize(L"$$$/QLNC/Quit"),
                             .receiver = businessLogic.identity()});
}

}  // namespace vantix
