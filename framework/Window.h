#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

namespace vantix {

// The base of every dialog and control: an object bound to a window by subclassing.
//
// The object may be deleted inside one of its own messages: nothing here touches it after
// WindowProc has returned. Its destructor lets go of the window before destroying it, so the last
// messages never reach a half-destroyed object. A window that outlives its object gets its own
// procedure back, so that it never calls into a module that may be gone.
//
// A window that another thread may let go of at any time holds its object itself, until it has
// gone: then the object is destroyed on the window's own thread, never under one of its messages.
//
// The accessors and setters do nothing while there is no window.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Creates a window, which this object then owns. `rect` is in the parent's client area.
    bool create(const wchar_t* windowClass, const std::wstring& text, DWORD style, const RECT& rect,
                HWND parent, int id);

    // Takes over the messages of an existing window, but leaves its destruction to others.
    bool subclass(HWND window);

    // From another thread this asks the window's own thread, and waits only so long for it. With
    // no patience it returns at once, and that thread destroys the window when its loop comes to
    // the request.
    void destroy(DWORD patienceMs = 500);

    // On the window's thread, once the window exists: it keeps `self`, which is this object, until
    // it has gone, and the last messages of this thread's windows have returned.
    void holdUntilDestroyed(std::shared_ptr<Window> self);

    // Only once the window's thread has ended: that destroys its windows without a message, so
    // what the window held is let go of here.
    void forgetWindowOfEndedThread();

    HWND handle() const { return link_->window; }

    // The style-sheet section of this kind of control, such as "[CNativeButton]"; empty for none.
    virtual std::wstring styleSection() const { return {}; }

    // Compares the window's Win32 class, such as "Static", in any case.
    bool isOfWindowClass(const wchar_t* name) const;

    RECT clientRect() const;
    RECT windowRect() const;
    RECT rectInParent() const;  // the window rectangle for a top-level window
    void setBounds(const RECT& rect);
    void resizeClient(SIZE size);  // keeps the position

    DWORD style() const;
    DWORD exStyle() const;
    void modifyStyle(DWORD remove, DWORD add);
    void modifyExStyle(DWORD remove, DWORD add);

    std::wstring text() const;
    void setText(const std::wstring& text);
    HFONT font() const;

    bool isVisible() const { return IsWindowVisible(handle()); }
    void show(int command = SW_SHOW);
    void hide() { show(SW_HIDE); }
    // Returns at once; another thread's window is hidden when that thread's loop comes to it.
    void hideFromAnyThread();
    void invalidate(bool erase = true);
    void post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

protected:
    // Called once the object is bound to its window, before its first message.
    virtual void PreSubclassWindow() {}

    // Overrides pass what they do not handle on to their base class. This one reflects owner-draw
    // requests to the control they are about and leaves the rest to the window's own procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Reflected from a parent that is a Window too.
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT&) {}

    // Like subclass, and the window is destroyed with this object.
    bool adopt(HWND window);

private:
    // Shared by the object and the window, since either may go first.
    struct Link {
        explicit Link(Window* owner) : object(owner) {}

        std::atomic<Window*> object;
        std::atomic<HWND> window = nullptr;
        std::shared_ptr<Window> heldByWindow;  // on the window's thread only
    };

    static LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR reference);
    static void unhook(HWND window, UINT_PTR id, DWORD_PTR reference);
    static void letGoOnceIdle(std::shared_ptr<Window> object);
    static void letGoOfThoseLeft();

    // Only its own thread may take the subclass off a window.
    void release();

    const std::shared_ptr<Link> link_ = std::make_shared<Link>(this);
    bool ownsWindow_ = false;
};

std::wstring windowText(HWND window);
bool hasWindowClass(HWND window, const wchar_t* name);

// Moves a child to its parent's top-left corner and gives it this size. Accepts a null window.
void fillParent(HWND child, SIZE size);

}  // namespace vantix
