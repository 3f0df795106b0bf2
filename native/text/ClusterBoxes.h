// Where the characters of a text layout stand. Worked out from the cluster and line metrics, since
// not every DirectWrite has the hit-test calls.
#pragma once

#include <dwrite.h>

#include <vector>

namespace vantix {

struct ClusterBox {
    UINT32 position;  // of its first character in the text
    float left;
    float top;
    float width;
    float height;  // that of its line

    bool contains(float x, float y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    bool isIn(DWRITE_TEXT_RANGE range) const {
        return position >= range.startPosition && position - range.startPosition < range.length;
    }
};

// In the order of the text, which is taken to run from left to right.
std::vector<ClusterBox> clusterBoxes(IDWriteTextLayout& layout);

}  // namespace vantix
