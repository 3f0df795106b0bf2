#pragma once

#include <string>
#include <vector>

namespace vantix::test {

// One row of the relationship info: a panel, its parent and its order under that parent.
struct PanelRow {
    std::wstring name;
    std::wstring parent;
    std::wstring order;
};

// Two panels on each level, "Level1a" and "Level1b" under `top`, then "Level2a" and "Level2b" each
// a panel of both above it, and so on: 4 x levels - 2 rows, and 2^levels paths down to the last
// level.
inline std::vector<PanelRow> sharedPanels(const std::wstring& top, int levels) {
    const auto panel = [](int level, wchar_t side) {
        return L"Level" + std::to_wstring(level) + side;
    };
    std::vector<PanelRow> rows;
    for (int level = 1; level <= levels; ++level) {
        for (const wchar_t side : {L'a', L'b'}) {
            const std::wstring order = side == L'a' ? L"0" : L"1";
            if (level == 1) {
                rows.push_back({panel(level, side), top, order});
                continue;
            }
            for (const wchar_t above : {L'a', L'b'})
                rows.push_back({panel(level, side), panel(level - 1, above), order});
        }
    }
    return rows;
}

}  // namespace vantix::test
