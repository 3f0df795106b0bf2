#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BaseContext.h"
#include "core/BusinessLogicClient.h"
#include "core/CommandSender.h"
#include "core/LocalizedStrings.h"
#include "core/NetworkPreferences.h"
#include "core/OxaSettings.h"
#include "core/PrefsManager.h"
#include "core/SignInOrder.h"
#include "core/UserProfileData.h"
#include "framework/Guarded.h"
#include "native/text/EmbeddedFonts.h"
#include "support/QUOBEvents.h"
#include "support/StopSignal.h"
#include "support/WorkerThread.h"

namespace vantix {

class AlertManager;
class MessageHandler;
class StatusBarManager;
class UIContainerMainWindow;
class UniversalSettingsMenuHandler;
struct AnalyticsEvent;

enum class WindowMode { Window, Panel };
enum class WindowSizeMode { Normal, Small };

// What covers the main view.
enum class ActiveContainer { None, Modal, FullScreen };

// The thread that keeps the self-update's progress bar moving, from its start until it is stopped.
struct PseudoProgress {
    std::shared_ptr<StopSignal> pseudoProgressStop{};  // one for each thread, so a stop is final
    int pseudoProgressValue = 0;
};

// The applet's root object: it owns the managers and clients, and the state that outlives a
// message. Handlers use its members directly and on any thread, so each is atomic, guarded, or
// fixed from construction on.
class ApplicationContext final : public BaseContext,
                                 public std::enable_shared_from_this<ApplicationContext> {
public:
    // Held by every way into the applet: an export, a window procedure, a callback, a thread. It
    // keeps a context alive, and makes it the one that getInstance answers on this thread. So code
    // that is still running when finalize comes goes on with the context it began with.
    class Lease {
    public:
        Lease();  // of the current context, which is built if need be
        explicit Lease(std::shared_ptr<ApplicationContext> context);  // may be null
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

        explicit operator bool() const { return context_ != nullptr; }
        ApplicationContext* operator->() const { return context_.get(); }

    private:
        std::shared_ptr<ApplicationContext> context_;
        ApplicationContext* previous_;
    };

    static ApplicationContext* getInstance();

    // Null before the first use and after destroyInstance.
    static std::shared_ptr<ApplicationContext> existingInstance();

    // For a message from the host: the context, built if need be, except between finalize and the
    // next initialize, when none is built and this may be null.
    static std::shared_ptr<ApplicationContext> instanceForMessage();

    // For initialize: the context, unless finalize has begun to stop it; then a new one, which that
    // finalize leaves in place.
    static std::shared_ptr<ApplicationContext> instanceForStart();

    // Stops the threads and closes the windows now; the context goes with its last lease.
    static void destroyInstance();

    // destroyInstance for the host: until the next initialize, no message builds a context.
    static void finalizeInstance();

    ApplicationContext();
    ~ApplicationContext();

    UserProfileData* getUserProfileData() const override { return userProfile.get(); }
    ExternalGateway* getExternalGateway() const override { return gateway.get(); }

    // A thread that holds a lease and is joined by destroyInstance, which it must notice through
    // `stopping`. Null once that has begun.
    std::shared_ptr<WorkerThread> startThread(std::function<void()> function);

    // Both go out without a source.
    std::wstring sendToCore(const std::wstring& message, const std::wstring& xmlData = {}) const;
    std::wstring sendToHostProcess(const std::wstring& message, const std::wstring& xmlData) const;

    // Through the command centre; nothing before the launch has made its sender.
    void broadcast(const std::wstring& message, const std::wstring& xmlData) const;

    std::wstring localize(const std::wstring& key) const;
    bool isQuitEnabled() const { return quitDisableCount <= 0; }

    // From the quit's confirmation ("OnQuitConfirmationDone", which the quit sequence runs before
    // it tells anyone), or finalize's start, on. The applet's own flows look at it whenever a call
    // into the host or a wait returns, and end there: docs/architecture.md says which.
    bool quitHasBegun() const { return quitConfirmationDone || stopping.requested(); }

    // Creates the main window, hidden, and returns its handle as a text.
    std::wstring CreateContainerWindow();

    // At most once in a run, and only after the new version has been announced. Modal: it returns
    // when the alert is answered, and any message, finalize too, may come meanwhile.
    void showNewVersionDialog();

    // FeatureResponse.cpp
    bool processFeatureResponse(const std::wstring& xml);
    void updateSelfUpdateDeprecatedBanner(const std::wstring& details);
    bool isDeprecationBannerDue() const;

    // UsageEvents.cpp
    void sendAnalyticsForVorn(const AnalyticsEvent& event) const;
    void sendAppIconClickedAnalytics(const wchar_t* stateName) const;
    void trackTabClick(const std::wstring& tabSourceId, const std::wstring& switchType) const;

    // Watchdog.cpp

    // One tick: pings the service, or recovers it after three unanswered pings. False while pinging
    // is off.
    bool sendPeriodicPingMessageToService();

    // True when the service was not running. One that was is started once more, to pass it this
    // launch's command line.
    bool ensureKRVLaunched();

    // False when a running service does not go away, or the quit has begun.
    bool launchKRVExecutable(bool runningCheck);
    std::vector<std::wstring> buildKRVLaunchArguments() const;

    // Which of the process's contexts this is, from 1 on. What outlives a context, such as the
    // main view, tells by it whether it belongs to this one or to one before finalize.
    const std::uint64_t life = ++lives_;

    // The parts, in the order in which they are built.
    std::unique_ptr<ExternalGateway> gateway;
    BusinessLogicClient businessLogic;
    std::unique_ptr<UIContainerMainWindow> mainWindow;
    std::unique_ptr<MessageHandler> messageHandler;
    std::unique_ptr<StatusBarManager> statusBarManager;
    std::unique_ptr<AlertManager> alertManager;
    std::unique_ptr<CommandSender> trayNotifier;
    std::unique_ptr<LocalizationCache> localizationCache;
    std::unique_ptr<LocalizedStrings> localizedStrings;
    std::unique_ptr<PrefsManager> prefsManager;
    std::unique_ptr<UniversalSettingsMenuHandler> menuHandler;
    Guarded<FontHandles> fontHandles;
    std::unique_ptr<UserProfileData> userProfile;
    Guarded<NetworkPreferences> networkPreferences;
    Guarded<std::shared_ptr<const CommandSender>> commandCenter;  // made by the launch

    // The product.
    const std::wstring productName = L"Quillon";
    Guarded<std::wstring> applicationVersion{L"1.0.0"};  // until the main window is created
    Guarded<std::wstring> displayProductVersion{kProductVersion};
    Guarded<std::wstring> appletDir;

    // Launch and sign-in.
    Guarded<std::wstring> launchXml;
    Guarded<std::shared_ptr<WorkerThread>> startupThread;
    std::atomic<bool> hiddenMode = false;
    std::atomic<bool> signInComplete = false;
    std::atomic<bool> signInViewShown = false;
    std::atomic<bool> signOutDisabled = false;
    SignInOrder signInOrder;

    // Quit and relaunch.
    std::atomic<int> quitDisableCount = 1;
    std::atomic<bool> quitInProgress = false;
    std::atomic<bool> quitDialogShown = false;
    std::atomic<bool> relaunchDialogShown = false;
    std::atomic<bool> quitConfirmationDone = false;
    QUOBEvents::EventPtr quitEvent;
    StopSignal stopping;  // requested by finalize; cuts every wait and pause short

    // The background service.
    std::atomic<bool> pingEnabled = false;
    std::atomic<int> pingMissCount = 0;  // pings since the last answer
    std::atomic<int> krvLaunchCountDueToPingMiss = 0;
    Guarded<QUOBEvents::EventPtr> krvLaunchedEvent;        // of the latest start
    Guarded<std::shared_ptr<WorkerThread>> ackWaitThread;  // for the latest start's announcement

    // The window and the views.
    std::atomic<WindowMode> windowMode = WindowMode::Window;
    std::atomic<WindowSizeMode> windowSizeMode = WindowSizeMode::Normal;
    std::atomic<ActiveContainer> activeContainer = ActiveContainer::None;
    std::atomic<int> preferencesDisableCount = 0;
    std::atomic<int> cefHelperCountDueToRelaunch =
        0;  // lost render processes since the last document
    std::atomic<bool> stageRedirectedColourApplied = false;
    std::atomic<bool> badgingEnabled = false;
    Guarded<std::set<std::wstring>> hiddenPanels;  // in lower case; only grows

    // Reported by the views and only recorded.
    std::atomic<bool> mainWindowMayHide = true;
    std::atomic<bool> filesEnabled = false;
    std::atomic<int> connectivityState = 1;

    // Self-update.
    std::atomic<bool> selfUpdateFeatureEnabled = true;
    std::atomic<bool> selfUpdateDeprecatedState = false;
    Guarded<std::wstring> selfUpdateDeprecatedText;
    std::atomic<bool> updateNotified = false;
    std::atomic<bool> newVersionDialogShown = false;
    Guarded<PseudoProgress> pseudoProgress;

    // The asset drive.
    Guarded<OxaSettings> userOxaSettings;
    Guarded<OxaSettings> featureOxaSettings;
    Guarded<OxaSettings> adminOxaSettings;
    std::atomic<bool> oxaEnabled = true;
    std::atomic<bool> oxaAutoMountEnabled = true;
    std::atomic<bool> oxaAutoMountAttempted = false;
    std::atomic<bool> oxaLoginScreenShown = false;
    std::atomic<bool> oxaMountInProgress = false;
    std::atomic<bool> oxaAlertShown = false;

private:
    static inline std::atomic<std::uint64_t> lives_ = 0;

    void shutDown();

    void sendPing() const;
    void killServiceAndBroker();
    void launchKRVExecutableHelper();
    void threadWaitingForKRVAck(const QUOBEvents::EventPtr& launched);

    Guarded<std::vector<std::shared_ptr<WorkerThread>>> threads_;
};

inline ApplicationContext& appContext() {
    return *ApplicationContext::getInstance();
}

inline PrefsManager& prefs() {
    return *appContext().prefsManager;
}

}  // namespace vantix
