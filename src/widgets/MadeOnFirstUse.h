#pragma once
// A window that is made the first time it is reached, rather than at start-up: most sessions never
// open most dialogs, and each costs the start time to build. Start-up gives it the way to make it.

#include <QPointer>

#include <functional>
#include <utility>

template <typename Window>
class MadeOnFirstUse
{
public:
    using Maker = std::function<Window *()>;

    // From now on the window is made by `maker` when it is first reached.
    void setMaker(Maker maker)
    {
        m_maker = std::move(maker);
        m_window = nullptr;
    }
    // The window went with its parent; none is made any more.
    void forget()
    {
        m_maker = nullptr;
        m_window = nullptr;
    }
    // The window, made now if it was not yet; none before start-up gave a maker.
    Window *get() const
    {
        if (!m_window && m_maker)
            m_window = m_maker();
        return m_window.data();
    }
    Window *operator->() const { return get(); }
    operator Window *() const { return get(); }
    // Whether the window has been made, without making it.
    [[nodiscard]] bool made() const { return !m_window.isNull(); }

private:
    Maker m_maker;
    // Reaching the window makes it, from a const holder too (a comparison takes one).
    mutable QPointer<Window> m_window;
};
