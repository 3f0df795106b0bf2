/*
 * Turns a laid-out text into one box per character cluster, by walking the layout's line and
 * cluster metrics side by side. Lines are stacked from the top of the text, clusters are set next
 * to each other, and each finished line is then moved by its alignment. If the whole text's or the
 * lines' metrics fail, no boxes come back.
 */
#include "native/text/ClusterBoxes.h"

#include <span>

namespace vantix {
namespace {

// The first call asks for the number of items.
template <class Metrics, class Query>
std::vector<Metrics> readMetrics(IDWriteTextLayout& layout, Query query) {
    UINT32 count = 0;
    (layout.*query)(nullptr, 0, &count);
    std::vector<Metrics> metrics(count);
    if (FAILED((layout.*query)(metrics.data(), count, &count)))
        metrics.clear();
    return metrics;
}

// In a layout 100 wide, a line of 40 starts at 30 when centred and at 60 when trailing.
float indentOf(IDWriteTextLayout& layout, float lineWidth) {
    switch (layout.GetTextAlignment()) {
    case DWRITE_TEXT_ALIGNMENT_CENTER:
        return (layout.GetMaxWidth() - lineWidth) / 2;
    case DWRITE_TEXT_ALIGNMENT_TRAILING:
        return layout.GetMaxWidth() - lineWidth;
    default:
        return 0;
    }
}

}  // namespace

std::vector<ClusterBox> clusterBoxes(IDWriteTextLayout& layout) {
    DWRITE_TEXT_METRICS whole{};
    if (FAILED(layout.GetMetrics(&whole)))
        return {};
    const auto lines = readMetrics<DWRITE_LINE_METRICS>(layout, &IDWriteTextLayout::GetLineMetrics);
    const auto clusters =
        readMetrics<DWRITE_CLUSTER_METRICS>(layout, &IDWriteTextLayout::GetClusterMetrics);

    std::vector<ClusterBox> boxes;
    // Runs on through all the lines and is not reset, so each cluster goes to the line that holds
    // its first character.
    auto cluster = clusters.begin();
    UINT32 position = 0;
    UINT32 lineEnd = 0;
    float top = whole.top;
    for (const DWRITE_LINE_METRICS& line : lines) {
        const std::size_t first = boxes.size();
        lineEnd += line.length;
        float left = 0;
        float alignedWidth = 0;  // white space at the end of a line hangs outside the alignment
        for (; cluster != clusters.end() && position < lineEnd; ++cluster) {
            boxes.push_back({position, left, top, cluster->width, line.height});
            left += cluster->width;
            // For "ab  " at the start of the text, lineEnd is 4 and two characters trail, so
            // alignedWidth stops growing after position 1.
            if (position < lineEnd - line.trailingWhitespaceLength)
                alignedWidth = left;
            position += cluster->length;
        }

        const float indent = line.isTrimmed ? 0 : indentOf(layout, alignedWidth);
        for (ClusterBox& box : std::span(boxes).subspan(first))
            box.left += indent;
        top += line.height;
    }
    return boxes;
}

}  // namespace vantix
