#include "core/ApplicationContext.h"

#include "core/AppletLog.h"
#include "core/FlowEnd.h"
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

// The host's view of the applet. Between its finalize and its next initialize, a message is to find
// no applet; before its first initialize, the first message builds one.
struct Singleton {
    ContextPtr context;
    bool finalized = false;
};

// Never destroyed: when the process ends without finalize, it is too late to call the host.
Guarded<Singleton>& singleton = *new Guarded<Singleton>;

thread_local ApplicationContext* leasedOnThread = nullptr;

enum class Purpose { Use, Message, Start };

// The context held, or a new one. A start takes none that finalize has begun to stop; a message
// builds none between finalize and the next start.
ContextPtr heldOrBuilt(Purpose purpose) {
    const auto held = [&](const Singleton& state) -> ContextPtr {
        if (!state.context || (purpose == Purpose::Start && state.context->stopping.requested()))
            return nullptr;
        return state.context;
    };
    const auto mayBuild = [&](const Singleton& state) {
        return purpose != Purpose::Message || !state.finalized;
    };
    if (const auto [existing, buildable] = singleton.with(
            [&](const Singleton& state) { return std::pair(held(state), mayBuild(state)); });
        existing || !buildable)
        return existing;

    // Built outside the guard, because it logs. Of two built at once, the first to get here stays.
    const ContextPtr built = std::make_shared<ApplicationContext>();
    return singleton.with([&](Singleton& state) -> ContextPtr {
        if (ContextPtr existing = held(state); existing || !mayBuild(state))
            return existing;
        state.context = built;
        state.finalized = state.finalized && purpose != Purpose::Start;
        return built;
    });
}

std::unique_ptr<ExternalGateway> beginWithGateway() {
    logger.trace(L"Begin constructor...");
    return std::make_unique<ExternalGateway>();
}

// Lets go of the holder's event. A holder that never got one, because the service was never
// launched or the event could not be made, is destroyed as a null event, which says so.
void destroyEvent(QUOBEvents::EventPtr event) {
    if (!event)
        QUOBEvents::DestroyEvent(nullptr);
}

}  // namespace

ApplicationContext::Lease::Lease() : Lease(heldOrBuilt(Purpose::Use)) {}

ApplicationContext::Lease::Lease(ContextPtr context)
    : context_(std::move(context)), previous_(std::exchange(leasedOnThread, context_.get())) {}

ApplicationContext::Lease::~Lease() {
    leasedOnThread = previous_;
}

ApplicationContext* ApplicationContext::getInstance() {
    return leasedOnThread ? leasedOnThread : heldOrBuilt(Purpose::Use).get();
}

ContextPtr ApplicationContext::existingInstance() {
    return singleton.with([](const Singleton& state) { return state.context; });
}

ContextPtr ApplicationContext::instanceForMessage() {
    return heldOrBuilt(Purpose::Message);
}

ContextPtr ApplicationContext::instanceForStart() {
    return heldOrBuilt(Purpose::Start);
}

void ApplicationContext::finalizeInstance() {
    singleton.with([](Singleton& state) { state.finalized = state.finalized || state.context; });
    destroyInstance();
}

void ApplicationContext::destroyInstance() {
    const Lease context(existingInstance());
    if (!context)
        return;
    // It stays the singleton meanwhile: a message that arrives must not build a new one. An
    // initialize meanwhile puts a new one in its place, which stays.
    context->shutDown();
    singleton.with([&](Singleton& state) {
        if (state.context.get() == context.operator->())
            state.context.reset();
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
    destroyEvent(std::exchange(quitEvent, nullptr));
    destroyEvent(krvLaunchedEvent.exchange(nullptr));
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

bool FlowEnd::operator()() const {
    return appContext().quitHasBegun() || (ownEnd_ && ownEnd_());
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
