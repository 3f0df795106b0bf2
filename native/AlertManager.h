#pragma once

#include <atomic>
#include <map>

#include "core/MessageData.h"
#include "framework/Guarded.h"
#include "native/UIContainerMainWindow.h"

namespace vantix {

class ApplicationContext;
class FlowEnd;

// Shows native alerts and sends their answers. A dialog's answer belongs to the alert that it
// shows, and a queued alert gets exactly one final answer: its action's name for OK, with "Cancel"
// appended otherwise. After every answer the business-logic applet may show its next scrim.
class AlertManager {
public:
    explicit AlertManager(const ApplicationContext& context) : context_(context) {}

    // Modal: returns when the answer has been sent. Too deep inside other dialogs, it is answered
    // as cancelled without being shown. A flow that may end while the window is shown for it
    // hands its end: once that has come, the alert is taken back unopened and unanswered, and this
    // answers false.
    bool showAlert(const AlertWithList& alert, const FlowEnd* ends = nullptr);

    // Modal, for an alert that nobody waits for: its answer is only the next scrim.
    void showUnqueued(const AlertWithList& alert);

    // The floating window. Nothing is queued; its links go to the receiver of the last one shown.
    void showAlertWithList(const AlertWithList& alert);
    void sendListAction(const std::wstring& message, const std::wstring& data) const;

    // From the dialogs. An alert without a ticket has nobody to tell; the link leaves its alert
    // pending.
    void onAlertOk(AlertTicket ticket) { onAlertButton(ticket, L""); }
    void onAlertCancel(AlertTicket ticket) { onAlertButton(ticket, L"Cancel"); }
    void onAlertLink(AlertTicket ticket);

    // Answers OK in the user's place. The dialog stays, but has no answer left to give.
    void confirmNewestAlert();

    // The menus come up empty meanwhile.
    std::atomic<bool> alertShowing = false;

private:
    struct Queue {
        // The last one queued. Its action is forgotten once any answer has been taken.
        std::wstring plainAlertAction;
        ActionReceiverClientInfo plainAlertReceiver;
        std::map<AlertTicket, AlertWithList> pendingAlerts;  // tickets rise
        AlertTicket lastTicket = kNoAlertTicket;
    };

    void onAlertButton(AlertTicket ticket, const wchar_t* suffix);
    void sendAnswer(const AlertWithList& alert, const wchar_t* suffix) const;

    const ApplicationContext& context_;
    Guarded<Queue> queue_;
    Guarded<ActionReceiverClientInfo> listAlertReceiver_;
};

}  // namespace vantix
