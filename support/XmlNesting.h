#pragma once

#include <cstddef>
#include <string_view>

namespace vantix {

// The deepest that a text handed to the DOM may nest its elements, the root being level 1. The
// suite's messages nest about ten deep; the deepest the applet reads or builds are the settings
// menus and the view's configuration, whose walks stop near 70 levels. The DOM under Wine refuses
// anything deeper than 257, so what is refused here would not parse there either, and the applet
// reads the same texts on every platform, without handing the DOM a long parse only to fail.
inline constexpr std::size_t kMaxXmlNesting = 256;

// Whether no element of the text lies more than `levels` deep. One pass, in time linear in the
// length: comments, CDATA sections, processing instructions, the document type declaration and
// quoted attribute values are skipped as text. It never refuses well-formed XML that nests within
// the bound; about text that is not XML it may answer either way, and the DOM refuses that anyway.
bool nestsWithin(std::wstring_view xml, std::size_t levels);

}  // namespace vantix
