// Stands in for the service's IPC broker: a process for the watchdog to kill.
#include "devhost/service/Protocol.h"

int main() {
    if (vantix::devhost::service::claimName(L"Vantix.DevHost.Broker"))
        Sleep(INFINITE);
    return 0;
}
