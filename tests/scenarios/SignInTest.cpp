#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

// Of a sign-in and a sign-out, the one that the host delivers last decides, even when it comes
// while the other waits for a reply. Here it comes inside that call, on the same thread.
SCENARIO(SignIn, AndASignOutThatOverlapEndInTheLaterOne) {
    struct Overlap {
        const wchar_t* first;
        const wchar_t* inside;  // a message that the first sends
        const wchar_t* second;
        bool signedIn;  // at the end
    };
    constexpr Overlap kOverlaps[] = {
        {L"SignInComplete", L"GetUserProfileXml", L"SignOutComplete", false},
        {L"SignInComplete", L"GetValue", L"SignOutComplete", false},
        {L"SignOutComplete", L"SignOutComplete", L"SignInComplete", true},
        {L"UpdateAccessToken", L"GetUserProfileXml", L"SignOutComplete", false},
    };
    const auto fromLogic = [this](const wchar_t* name) {
        return host.call(
            {.name = name, .source = {kBusinessLogicId, L"1.0", kBusinessLogicInstance}});
    };

    startAtSignInPage();
    businessLogic.setSignedIn(true);  // so that it answers with the profile
    for (const Overlap& overlap : kOverlaps) {
        SCOPED_TRACE(toUtf8(std::wstring(overlap.second) + L" inside the " + overlap.inside +
                            L" of " + overlap.first));
        forget();
        Texts untilSecond;
        deliverInside(overlap.inside, [&] {
            fromLogic(overlap.second);
            untilSecond = trace();
            host.journal().forgetMessages();
        });
        fromLogic(overlap.first);
        settle();
        EXPECT_THAT(trace(), IsEmpty()) << "sent after the later one";
        if (!overlap.signedIn) {
            EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>");
            EXPECT_THAT(untilSecond, Not(Contains(HasSubstr(L"any.qlnc.app.SignedIn"))));
            continue;
        }
        EXPECT_THAT(untilSecond, Contains(HasSubstr(L"any.qlnc.app.SignedIn")));
        EXPECT_THAT(call(L"GetUserProfileXml"), HasSubstr(BusinessLogic::kEmail));
        call(L"InitView");
        EXPECT_THAT(sent(L"INIT"), SizeIs(1)) << "the sign-in is complete";
    }
}

}  // namespace
}  // namespace vantix::test
