/*
 * Runs a function on a thread of its own and turns whatever it throws into an outcome. The thread
 * writes through a plain pointer to a heap object, so the owner can be moved while the work runs.
 */
#include "background/BackgroundWork.h"

#include <exception>
#include <new>
#include <system_error>
#include <utility>

WorkOutcome runCaught(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::bad_alloc &failure) {
        // Must be caught before std::exception, its base class.
        return {WorkOutcome::Ending::OutOfMemory, failure.what()};
    } catch (const std::exception &failure) {
        return {WorkOutcome::Ending::Failed, failure.what()};
    } catch (...) {
        return {WorkOutcome::Ending::Failed, "an exception of no known type"};
    }
    return {};
}

BackgroundWork::BackgroundWork(std::function<void()> work) : m_outcome(std::make_unique<WorkOutcome>())
{
    try {
        m_thread = std::thread([outcome = m_outcome.get(), work = std::move(work)] { *outcome = runCaught(work); });
    } catch (const std::system_error &) {
        // No thread to be had: the owner sees started() false and does the work some other way.
    }
}

BackgroundWork::BackgroundWork(BackgroundWork &&other) noexcept
    : m_outcome(std::move(other.m_outcome)), m_thread(std::move(other.m_thread)), m_joined(other.m_joined)
{
}

BackgroundWork::~BackgroundWork()
{
    // Destroying a joinable std::thread ends the program, and the thread may still write to
    // m_outcome.
    if (m_thread.joinable())
        m_thread.join();
}

WorkOutcome BackgroundWork::join()
{
    if (m_thread.joinable()) {
        m_thread.join();
        m_joined = true;
    }
    // A move copies m_joined, so a joined object moved from still counts as started; its null
    // m_outcome is caught here.
    if (!started() || !m_outcome)
        return {WorkOutcome::Ending::Failed, "no thread could be had for the work"};
    return *m_outcome;
}
