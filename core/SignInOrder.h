#pragma once

#include <cstdint>
#include <functional>

#include "framework/Guarded.h"

namespace vantix {

// The order in which the host delivered the sign-ins and sign-outs. Each takes a number as it
// arrives; one that has waited on the host then asks whether the other kind came after it, since
// whichever came last decides the state. Any thread. Its lock is taken inside others, never
// around them.
class SignInOrder {
public:
    using Number = std::uint64_t;

    Number signIn() {
        return marks_.with([](Marks& marks) { return marks.signIn = ++marks.last; });
    }

    Number signOut() {
        return marks_.with([](Marks& marks) { return marks.signOut = ++marks.last; });
    }

    // The newest number of either kind, for what only refreshes the profile.
    Number latest() const {
        return marks_.with([](const Marks& marks) { return marks.last; });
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
        Number signIn = 0;   // the newest sign-in's
        Number signOut = 0;  // the newest sign-out's
    };

    Number newest(Number Marks::*kind) const {
        return marks_.with([&](const Marks& marks) { return marks.*kind; });
    }

    Guarded<Marks> marks_;
};

}  // namespace vantix
