#include "core/SignInOrder.h"

#include <string_view>
#include <vector>

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

// Plays the steps in order: 'r' the replay takes its place and sends its own sign-in, 'o' a
// sign-out, 'g' a sign-in from the business-logic applet, 'a' one in the replay's form. For each
// sign-in, then the last sign-out: "x" when the other kind came later, else "-".
std::string overtaken(std::string_view steps) {
    SignInOrder order;
    std::vector<SignInOrder::Number> signIns;
    SignInOrder::Number signOut = 0;
    for (const char step : steps) {
        if (step == 'r')
            order.expectOwnSignIn(order.reserve());
        else if (step == 'o')
            signOut = order.signOut();
        else
            signIns.push_back(order.signIn(step == 'a'));
    }
    std::string outcome;
    for (const SignInOrder::Number signIn : signIns)
        outcome += order.signOutAfter(signIn)() ? 'x' : '-';
    return outcome + '|' + (order.signInAfter(signOut)() ? 'x' : '-');
}

TEST(SignInOrder, TheReplaysOwnSignInCountsFromWhereTheReplayBegan) {
    EXPECT_EQ(overtaken("roa"), "x|-");    // the sign-out came on the way of the replay's own
    EXPECT_EQ(overtaken("rog"), "-|x");    // a later one of the applet's still wins
    EXPECT_EQ(overtaken("rgoa"), "xx|-");  // and so does the sign-out after it
    EXPECT_EQ(overtaken("ora"), "-|x");    // a sign-out from before the replay is overtaken
    EXPECT_EQ(overtaken("roaa"), "x-|x");  // once the replay's has come, the form is no sign
    EXPECT_EQ(overtaken("oa"), "-|x");     // nor is it while no replay's is on its way
}

}  // namespace
}  // namespace vantix::test
