// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/puzzle_maker.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>

namespace stellhof {

TPuzzleMaker::TPuzzleMaker(QObject* parent)
    : QObject(parent), Make_([](int group, std::uint64_t number, std::stop_token stop, const Progress& progress) {
          return MakePuzzle(group, number, std::move(stop), progress);
      }),
      Bound_(new QTimer(this))
{
    Bound_->setSingleShot(true);
    Bound_->setInterval(MostWait);
    connect(Bound_, &QTimer::timeout, this, &TPuzzleMaker::WaitRanOut);
}

TPuzzleMaker::~TPuzzleMaker()
{
    for (Worker& worker : Workers_)
        worker.Thread.request_stop();
    Workers_.clear(); // each joins its thread
}

void TPuzzleMaker::SetBounds(int tries, std::chrono::milliseconds wait)
{
    MostTries_ = std::max(1, tries);
    Bound_->setInterval(wait);
}

void TPuzzleMaker::Start(Request request)
{
    Stop();
    const std::uint64_t ticket = ++Ticket_;
    Running_ = true;
    Group_ = request.Group;
    auto done = std::make_shared<std::atomic<bool>>(false);
    Workers_.push_back({std::jthread([this, ticket, done, make = Make_, request = std::move(request),
                                      mostTries = MostTries_](std::stop_token stop) {
                            Work(make, std::move(stop), ticket, request, mostTries);
                            done->store(true);
                        }),
                        done});
    Bound_->start();
}

void TPuzzleMaker::Work(const MakeFunction& make, std::stop_token stop, std::uint64_t ticket, const Request& request,
                        int mostTries)
{
    // On the generation's thread: only the copies it was given, and the
    // window's thread reached by queued calls.
    std::uint64_t number = request.Number;
    for (int tries = 1; tries <= mostTries; ++tries) {
        // A report after every vehicle set would be hundreds a second; the
        // window shows only the best moves, so only a change of them goes.
        const auto report = [this, ticket, shown = -1](const GeneratorProgress& progress) mutable {
            if (progress.BestMoves == shown)
                return;
            shown = progress.BestMoves;
            Post({ticket, progress, std::nullopt, 0, 0});
        };
        std::optional<MadePuzzle> puzzle = make(request.Group, number, stop, report);
        if (!puzzle || stop.stop_requested())
            return;
        if (!request.Known.contains(puzzle->Layout)) {
            Post({ticket, {}, std::move(puzzle), number, 0});
            return;
        }
        // Made before in the run, or built in: the next number instead,
        // without a word to the window, which waits on.
        do
            number = number % MostPuzzleNumber + 1;
        while (request.NumbersMade.contains(number));
    }
    Post({ticket, {}, std::nullopt, 0, mostTries});
}

void TPuzzleMaker::Post(Mail mail)
{
    {
        const std::lock_guard lock(MailLock_);
        Mailbox_.push_back(std::move(mail));
    }
    QMetaObject::invokeMethod(this, "Collect", Qt::QueuedConnection);
}

void TPuzzleMaker::Collect()
{
    std::vector<Mail> mails;
    {
        const std::lock_guard lock(MailLock_);
        mails.swap(Mailbox_);
    }
    for (const Mail& mail : mails) {
        if (mail.Puzzle)
            Deliver(mail.Ticket, *mail.Puzzle, mail.Number);
        else if (mail.FailedTries > 0)
            Fail(mail.Ticket, mail.FailedTries);
        else
            Report(mail.Ticket, mail.Progress);
    }
}

void TPuzzleMaker::Stop()
{
    ++Ticket_; // what the old thread has sent already is dropped
    Running_ = false;
    Bound_->stop();
    if (!Workers_.empty())
        Workers_.back().Thread.request_stop();
    Retire();
}

void TPuzzleMaker::Retire()
{
    // Threads that have ended are joined at once; the others, told to
    // stop, are joined when they have.
    std::erase_if(Workers_, [](const Worker& worker) { return worker.Done->load(); });
}

bool TPuzzleMaker::Busy() const
{
    return std::any_of(Workers_.begin(), Workers_.end(), [](const Worker& worker) { return !worker.Done->load(); });
}

void TPuzzleMaker::Deliver(std::uint64_t ticket, const MadePuzzle& puzzle, std::uint64_t number)
{
    if (ticket != Ticket_)
        return;
    Running_ = false;
    Bound_->stop();
    Retire();
    emit made(puzzle, number);
}

void TPuzzleMaker::Report(std::uint64_t ticket, const GeneratorProgress& progress)
{
    if (ticket == Ticket_)
        emit progressed(progress);
}

void TPuzzleMaker::Fail(std::uint64_t ticket, int tries)
{
    if (ticket != Ticket_)
        return;
    Running_ = false;
    Bound_->stop();
    Retire();
    emit failed(tries, false);
}

void TPuzzleMaker::WaitRanOut()
{
    if (!Running_)
        return;
    Stop();
    emit failed(0, true);
}

} // namespace stellhof
