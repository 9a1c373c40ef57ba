// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/puzzle_maker.h"

#include <QMetaObject>

namespace stellhof {

TPuzzleMaker::~TPuzzleMaker() { Stop(); }

void TPuzzleMaker::Start(int group, std::uint64_t number)
{
    Stop();
    const std::uint64_t ticket = ++Ticket_;
    Running_ = true;
    Group_ = group;
    Number_ = number;
    Worker_ = std::jthread([this, ticket, group, number](std::stop_token stop) {
        // A report after every vehicle set would be hundreds a second; the
        // window shows only the best moves, so only a change of them goes.
        const auto report = [this, ticket, shown = -1](const GeneratorProgress& progress) mutable {
            if (progress.BestMoves == shown)
                return;
            shown = progress.BestMoves;
            QMetaObject::invokeMethod(
                this, [this, ticket, progress] { Report(ticket, progress); }, Qt::QueuedConnection);
        };
        std::optional<MadePuzzle> puzzle = MakePuzzle(group, number, stop, report);
        if (puzzle && !stop.stop_requested())
            QMetaObject::invokeMethod(
                this, [this, ticket, made = std::move(*puzzle)] { Deliver(ticket, made); }, Qt::QueuedConnection);
    });
}

void TPuzzleMaker::Stop()
{
    ++Ticket_; // what the old thread has sent already is dropped
    Running_ = false;
    if (Worker_.joinable()) {
        Worker_.request_stop();
        Worker_.join();
    }
}

void TPuzzleMaker::Deliver(std::uint64_t ticket, const MadePuzzle& puzzle)
{
    if (ticket != Ticket_)
        return;
    Running_ = false;
    Worker_.join(); // it has nothing left to do but end
    emit made(puzzle);
}

void TPuzzleMaker::Report(std::uint64_t ticket, const GeneratorProgress& progress)
{
    if (ticket == Ticket_)
        emit progressed(progress);
}

} // namespace stellhof
