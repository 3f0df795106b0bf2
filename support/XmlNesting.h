#pragma once

#include <cstddef>
#include <string_view>

namespace vantix {

// The deepest that a text handed to the DOM may nest its elements, the root being level 1. The
// suite's messages nest about ten deep; the deepest the applet builds is the view's configuration,
// whose walk stops near 70 levels, and the settings menus nest as deep as the reply that brings
// them. The DOM under Wine parses 257 levels and refuses anything deeper. A text deeper than the
// bound is refused here, before the DOM spends a long parse on it only to fail; at exactly 257
// levels that is a text which Wine would read. The bound is the applet's own, so that it reads the
// same texts on every platform. Elements that an entity brings in are not counted: the text is
// measured as it is written.
inline constexpr std::size_t kMaxXmlNesting = 256;

// Whether no element of the text lies more than `levels` deep. One pass, in time linear in the
// length: comments, CDATA sections, processing instructions, the document type declaration and
// quoted attribute values are skipped as text. It never refuses well-formed XML that nests within
// the bound; about text that is not XML it may answer either way, and the DOM refuses that anyway.
bool nestsWithin(std::wstring_view xml, std::size_t levels);

}  // namespace vantix
