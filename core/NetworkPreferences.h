#pragma once

#include <string>

namespace vantix {

// The applet's copy of the proxy settings, kept only to be served to the views.
struct NetworkPreferences {
    // On the wire these are "2", "1" and "0".
    enum class ProxyType { Manual, AutoDetect, None };

    ProxyType proxyType = ProxyType::Manual;
    std::wstring proxyServer;
    std::wstring proxyPort;
    std::wstring proxyUser;
    std::wstring proxyPassword;
    bool passwordNeeded = false;

    // A text that is not XML changes nothing; a missing element leaves its field.
    void parseResponse(const std::wstring& xml);
    std::wstring toXml() const;
};

// The host, with its port, of a URL that may lack its scheme.
std::wstring hostFromUrl(std::wstring url);

}  // namespace vantix
