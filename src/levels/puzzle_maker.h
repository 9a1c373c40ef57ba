// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/generator.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

class QTimer;

namespace stellhof {

// Makes one new puzzle at a time on a thread of its own, so that the
// window goes on while the generator climbs. Its results and its progress
// come back as signals on the window's thread; a generation stopped or
// replaced by a newer one sends nothing more.
class TPuzzleMaker : public QObject {
    Q_OBJECT
public:
    using Layout = std::vector<std::uint64_t>;
    using Progress = std::function<void(const GeneratorProgress&)>;
    // The generator: MakePuzzle unless a test sets another.
    using MakeFunction =
        std::function<std::optional<MadePuzzle>(int group, std::uint64_t number, std::stop_token, const Progress&)>;

    struct Request {
        int Group = 0;
        std::uint64_t Number = 0;
        // Where the number's puzzle has one of these layouts, the next
        // number not among NumbersMade is tried, on the same thread, up
        // to MostTries numbers in all. Empty for a number asked for.
        std::set<Layout> Known;
        std::set<std::uint64_t> NumbersMade;
    };

    explicit TPuzzleMaker(QObject* parent = nullptr);
    ~TPuzzleMaker() override; // stops every generation and waits for their threads

    void Start(Request request);
    // Stops the running generation, if any, at once: it sends nothing
    // more, and its thread ends within the generator's answer to a stop,
    // not waited for here.
    void Stop();
    bool Running() const { return Running_; } // a generation asked for and not yet ended
    bool Busy() const;                        // some thread of it, stopped or not, still works
    int Group() const { return Group_; }

    void SetMakeFunction(MakeFunction make) { Make_ = std::move(make); }
    // Numbers tried at most for one request, and how long it may take
    // before the player is told that none came.
    static constexpr int MostTries = 50;
    static constexpr std::chrono::milliseconds MostWait{120'000};
    void SetBounds(int tries, std::chrono::milliseconds wait);

signals:
    void progressed(const stellhof::GeneratorProgress& progress);
    void made(const stellhof::MadePuzzle& puzzle, std::uint64_t number);
    // No new puzzle within the bounds: tries numbers gave only known
    // layouts, or the wait ran out (timedOut).
    void failed(int tries, bool timedOut);

private:
    // A generation's thread and whether it has ended.
    struct Worker {
        std::jthread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    void Work(const MakeFunction& make, std::stop_token stop, std::uint64_t ticket, const Request& request,
              int mostTries);
    // What the thread sends, for its generation's ticket: progress, the
    // puzzle and its number, or the tries that gave none.
    struct Mail {
        std::uint64_t Ticket = 0;
        GeneratorProgress Progress;
        std::optional<MadePuzzle> Puzzle;
        std::uint64_t Number = 0;
        int FailedTries = 0;
    };
    // The thread puts its mail into the box under the lock and asks, by the
    // slot's name, for Collect on the window's thread: nothing the thread
    // made travels inside Qt's queued call, whose order a thread sanitizer
    // cannot see through an uninstrumented Qt.
    void Post(Mail mail);
    Q_INVOKABLE void Collect();
    // Dropped where a newer Start or Stop came since.
    void Deliver(std::uint64_t ticket, const MadePuzzle& puzzle, std::uint64_t number);
    void Report(std::uint64_t ticket, const GeneratorProgress& progress);
    void Fail(std::uint64_t ticket, int tries);
    void WaitRanOut();
    void Retire();

    std::mutex MailLock_;
    std::vector<Mail> Mailbox_; // under MailLock_
    MakeFunction Make_;
    std::vector<Worker> Workers_; // the running one last
    QTimer* Bound_ = nullptr;
    int MostTries_ = MostTries;
    std::uint64_t Ticket_ = 0;
    bool Running_ = false;
    int Group_ = 0;
};

} // namespace stellhof
