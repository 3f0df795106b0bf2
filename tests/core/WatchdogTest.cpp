// Against real processes. No host answers the stand-in service here, so it stays silent: to the
// watchdog it hangs.
#include <windows.h>

#include <tlhelp32.h>

#include <filesystem>

#include "support/FileUtils.h"
#include "support/ProcessUtils.h"
#include "support/StringUtils.h"
#include "tests/core/ContextFixture.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;

constexpr wchar_t kPing[] = L"qlnc.app.PingRequest";
constexpr wchar_t kRelease[] = L"ReleaseWaitingRequests";

int running(const wchar_t* executable) {
    return ProcessUtils::CountProcessesForCurrentUser(executable);
}

// The first of that name.
UniqueHandle openProcess(const std::wstring& executable) {
    const UniqueHandle snapshot = adoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (bool found = Process32FirstW(snapshot.get(), &entry); found;
         found = Process32NextW(snapshot.get(), &entry)) {
        if (entry.szExeFile == executable)
            return UniqueHandle(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID));
    }
    return nullptr;
}

DWORD exitCodeOf(const UniqueHandle& process) {
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

class Watchdog : public ContextFixture {
protected:
    Watchdog() {
        context().commandCenter.set(
            std::make_shared<CommandSender>(*context().gateway, kOwnIdentity));
    }
    ~Watchdog() override {
        ApplicationContext::destroyInstance();
        killBoth();
    }

    static void killBoth() {
        for (const wchar_t* executable : {service::kExecutable, service::kBrokerExecutable})
            ProcessUtils::KillProcessesForCurrentUser(executable, nullptr);
    }

    static bool waitForBoth() {
        return waitUntil(
            [] { return running(service::kExecutable) && running(service::kBrokerExecutable); });
    }

    // What the service's announcement does.
    static void acknowledge() {
        QUOBEvents::SetEvnt(context().krvLaunchedEvent.get());
        context().pingEnabled = true;
    }

    static void tick(int times) {
        while (times-- > 0)
            context().sendPeriodicPingMessageToService();
    }

    bool waitForLine(const std::wstring& part, int times = 1) const {
        return waitUntil([&] { return timesLogged(part) >= times; });
    }
};

TEST_F(Watchdog, TheLaunchArgumentsBecomeOptionsInNameOrder) {
    context().launchXml.set(
        L"<r><z>1 "
        L"2</z><appID>x</appID><instance>x</instance><appVersion>x</appVersion><e/><a>b</a></r>");
    EXPECT_THAT(context().buildKRVLaunchArguments(), ElementsAre(L"--a=b", L"--z=1 2"));
    context().launchXml.set(L"<");
    EXPECT_THAT(context().buildKRVLaunchArguments(), ElementsAre());
}

TEST_F(Watchdog, AHungServiceIsKilledWithItsBrokerAndStartedAgain) {
    EXPECT_TRUE(context().ensureKRVLaunched());
    EXPECT_FALSE(context().sendPeriodicPingMessageToService());
    acknowledge();
    EXPECT_TRUE(waitForLine(L"Got Acknowledgement from KRV.."));
    ASSERT_TRUE(waitForBoth());
    const UniqueHandle hung = openProcess(service::kExecutable);
    const UniqueHandle broker = openProcess(service::kBrokerExecutable);

    tick(3);
    EXPECT_THAT(takeSentNames(), ElementsAre(kPing, kPing, kPing));
    EXPECT_EQ(exitCodeOf(hung), STILL_ACTIVE);

    tick(1);
    EXPECT_THAT(takeSentNames(), ElementsAre(kPing, kRelease));
    EXPECT_EQ(exitCodeOf(hung), 9u);
    EXPECT_EQ(exitCodeOf(broker), 9u);
    EXPECT_EQ(running(service::kExecutable), 1);
    EXPECT_FALSE(context().pingEnabled);
    EXPECT_TRUE(waitForBoth());
}

TEST_F(Watchdog, ADeadServiceIsStartedThreeTimesAndThenReported) {
    context().pingEnabled = true;
    for (int recovery = 1; recovery <= 3; ++recovery) {
        tick(4);
        EXPECT_THAT(takeSentNames(), ElementsAre(kPing, kPing, kPing, kRelease));
        acknowledge();
        ASSERT_TRUE(waitForBoth());
        killBoth();
    }
    tick(5);
    const std::vector<Command> sent = takeSent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].message, L"OnQLNCorruption");
    EXPECT_EQ(sent[3].targetType, L"ProcessExe");
    EXPECT_EQ(sent[3].xmlData, L"false");
    EXPECT_EQ(running(service::kExecutable), 0);
    EXPECT_EQ(timesLogged(L"KRV seems to be hanged"), 0);
}

TEST_F(Watchdog, AServiceThatSurvivesTheKillIsTriedAgainAtTheNextTick) {
    // Under this name it is counted but not killed.
    const std::wstring name = StringUtils::ToLower(service::kExecutable);
    const TemporaryPath folder(L"survivor");
    const std::wstring survivor = folder.path() + L'\\' + name;
    std::filesystem::create_directories(folder.path());
    std::filesystem::copy(
        FileUtils::GetInstallDirectory() + L"\\KRV\\" + service::kBrokerExecutable, survivor);
    DWORD error = 0;
    ASSERT_TRUE(ProcessUtils::LaunchProcess(survivor, {}, error, 0));

    context().pingEnabled = true;
    EXPECT_FALSE(context().launchKRVExecutable(true));
    EXPECT_EQ(timesLogged(L"40 Could not kill already running Quillon Service instance!"), 1);

    ProcessUtils::KillProcessesForCurrentUser(name, nullptr);
    tick(1);
    EXPECT_THAT(takeSentNames(), ElementsAre(kRelease));
    EXPECT_TRUE(waitForBoth());
}

TEST_F(Watchdog, OnlyTheLatestWaitRestartsASilentServiceAndItReplacesItself) {
    EXPECT_TRUE(context().ensureKRVLaunched());
    EXPECT_FALSE(context().ensureKRVLaunched());
    ASSERT_TRUE(waitUntil([&] { return timesLogged(L"KRV restarted...") == 1; }, 60000));
    acknowledge();
    EXPECT_TRUE(waitForLine(L"Got Acknowledgement from KRV.."));
    EXPECT_EQ(timesLogged(L"Got Acknowledgement from KRV.."), 1);
    EXPECT_EQ(timesLogged(L"Wait Timed out...Restarting IPC Broker & KRV"), 1);
    EXPECT_THAT(takeSentNames(), ElementsAre(kPing));
    EXPECT_TRUE(waitForBoth());
}

TEST_F(Watchdog, FinalizeCutsARecoveryShortAndNothingIsStartedAfterIt) {
    context().ensureKRVLaunched();
    acknowledge();
    ASSERT_TRUE(waitForBoth());
    const auto ticker = context().startThread([] { tick(4); });
    ASSERT_TRUE(waitUntil([] { return running(service::kExecutable) == 0; }));

    ApplicationContext::destroyInstance();
    EXPECT_TRUE(ticker->hasEnded());
    EXPECT_EQ(timesLogged(L"Going to launch KRV"), 1);
    EXPECT_EQ(running(service::kExecutable), 0);
}

}  // namespace
}  // namespace vantix::test
