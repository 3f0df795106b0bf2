/*
 * Keeps each lent reply in a map under the address of its text until that address comes back.
 */
#include "devhost/ReplyLedger.h"

namespace vantix::devhost {

const wchar_t* ReplyLedger::lend(std::wstring reply) {
    // On the heap, so the text stays put when its owner moves into the map; a short string moved
    // by value would change address.
    auto owned = std::make_unique<std::wstring>(std::move(reply));
    const wchar_t* const text = owned->c_str();
    replies_.with([&](auto& replies) { replies.emplace(text, std::move(owned)); });
    return text;
}

bool ReplyLedger::takeBack(const wchar_t* reply) {
    return replies_.with([&](auto& replies) { return replies.erase(reply) == 1; });
}

std::size_t ReplyLedger::onLoan() const {
    return replies_.with([](const auto& replies) { return replies.size(); });
}

}  // namespace vantix::devhost
