#pragma once
// Work run off the window's thread: on a thread of its own, every failure caught and kept for its
// owner, who joins it (the destructor does at the latest) and then learns how it went. Nothing
// that the work throws ends the program.

#include <functional>
#include <memory>
#include <string>
#include <thread>

// How a piece of work ended.
struct WorkOutcome
{
    enum class Ending { Done, OutOfMemory, Failed };
    Ending ending = Ending::Done;
    std::string what; // what the failure said, for a log; empty when done

    [[nodiscard]] bool done() const { return ending == Ending::Done; }
};

// Runs `work` on the calling thread, catching what it throws as a thread of BackgroundWork would.
[[nodiscard]] WorkOutcome runCaught(const std::function<void()> &work);

class BackgroundWork
{
public:
    // Starts `work` on a thread of its own; where no thread can be had (a limit on them), nothing
    // runs and started() is false.
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();
    BackgroundWork(BackgroundWork &&other) noexcept;
    BackgroundWork &operator=(BackgroundWork &&other) = delete;
    BackgroundWork(const BackgroundWork &) = delete;
    BackgroundWork &operator=(const BackgroundWork &) = delete;

    [[nodiscard]] bool started() const { return m_thread.joinable() || m_joined; }
    // Waits for the work to end and tells how it went (again at every later call); Failed for work
    // that never started.
    WorkOutcome join();

private:
    std::unique_ptr<WorkOutcome> m_outcome; // written by the thread, read once it is joined
    std::thread m_thread;
    bool m_joined = false;
};
