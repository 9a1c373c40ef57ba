// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/generator.h"

#include <QObject>

#include <cstdint>
#include <thread>

namespace stellhof {

// Makes one new puzzle at a time on a thread of its own, so that the
// window goes on while the generator climbs. Its results and its progress
// come back as signals on the window's thread; a generation stopped or
// replaced by a newer one sends nothing more.
class TPuzzleMaker : public QObject {
    Q_OBJECT
public:
    explicit TPuzzleMaker(QObject* parent = nullptr) : QObject(parent) {}
    ~TPuzzleMaker() override; // stops and waits for the thread

    void Start(int group, std::uint64_t number);
    // Stops the running generation, if any; it returns within one
    // component's search and sends nothing.
    void Stop();
    bool Running() const { return Running_; }
    int Group() const { return Group_; }
    std::uint64_t Number() const { return Number_; }

signals:
    void progressed(const stellhof::GeneratorProgress& progress);
    void made(const stellhof::MadePuzzle& puzzle);

private:
    // Sent from the thread; dropped where a newer Start or Stop came since.
    void Deliver(std::uint64_t ticket, const MadePuzzle& puzzle);
    void Report(std::uint64_t ticket, const GeneratorProgress& progress);

    std::jthread Worker_;
    std::uint64_t Ticket_ = 0;
    bool Running_ = false;
    int Group_ = 0;
    std::uint64_t Number_ = 0;
};

} // namespace stellhof
