#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "framework/Guarded.h"

namespace vantix {

// The order in which the host delivered the sign-ins and sign-outs. Each takes a number as it
// arrives; one that has waited on the host then asks whether the other kind came after it, since
// whichever came last decides the state. Any thread. Its lock is taken inside others, never
// around them.
class SignInOrder {
public:
    using Number = std::uint64_t;

    // For a sign-in as it arrives. One that has the form of the applet's own, while that is on
    // its way, is taken for it and counts from the place that its flow reserved.
    Number signIn(bool mayBeOwn = false) {
        return marks_.with([&](Marks& marks) {
            if (!mayBeOwn || marks.ownSignIn == 0)
                return marks.signIn = ++marks.last;
            const Number place = std::exchange(marks.ownSignIn, 0);
            marks.signIn = std::max(marks.signIn, place);
            return place;
        });
    }

    Number signOut() {
        return marks_.with([](Marks& marks) { return marks.signOut = ++marks.last; });
    }

    // The newest number of either kind, for what only refreshes the profile.
    Number latest() const {
        return marks_.with([](const Marks& marks) { return marks.last; });
    }

    // A place for a flow of the applet's own that may end in a sign-in: every sign-in or sign-out
    // from now on comes after it, and it is no sign-in until that one arrives.
    Number reserve() {
        return marks_.with([](Marks& marks) { return ++marks.last; });
    }

    // The flow at `place` is about to send its sign-in through the host, which may deliver a
    // sign-out before it.
    void expectOwnSignIn(Number place) {
        marks_.with([&](Marks& marks) { marks.ownSignIn = place; });
    }

    // Whether a sign-out, or a sign-in, has come after the one with this number; asked later by
    // whatever that one hands it to.
    std::function<bool()> signOutAfter(Number number) const {
        return [this, number] { return newest(&Marks::signOut) > number; };
    }

    std::function<bool()> signInAfter(Number number) const {
        return [this, number] { return newest(&Marks::signIn) > number; };
    }

private:
    struct Marks {
        Number last = 0;
        Number signIn = 0;     // the newest sign-in's
        Number signOut = 0;    // the newest sign-out's
        Number ownSignIn = 0;  // the place of the applet's own sign-in on its way, if any
    };

    Number newest(Number Marks::*kind) const {
        return marks_.with([&](const Marks& marks) { return marks.*kind; });
    }

    Guarded<Marks> marks_;
};

}  // namespace vantix
