// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: playing with the keyboard: a vehicle taken, driven one cell a key
// and put down, by the rules of a drag.
#include "play/play.h"

#include "play/rules.h"
#include "play/spoken_board.h"

namespace stellhof {

void TPlay::SetKeyVehicle(std::int32_t k)
{
    const std::int32_t onBoard = k >= 1 && k <= Board_.VehicleCount && Board_.Vehicle(k).OnBoard ? k : 0;
    if (onBoard == KeyVehicle_)
        return;
    KeyVehicle_ = onBoard;
    Screen_.ShowKeyboard();
}

void TPlay::KeyToNearest(std::uint8_t dir)
{
    if (KeyHolds() || KeyVehicle_ == 0)
        return;
    const std::int32_t next = NearestVehicle(Board_, KeyVehicle_, dir);
    if (next != 0)
        SetKeyVehicle(next);
    else
        Screen_.Announce(NoVehicleWords(dir));
}

void TPlay::KeyTakeOrPutDown()
{
    if (KeyHolds()) {
        PutDownVehicle();
        Screen_.ShowKeyboard();
        return;
    }
    if (Mode_ == PlayMode::PlayingBack || Mode_ == PlayMode::Searching || !Ready() || KeyVehicle_ == 0)
        return;
    PutDownVehicle(); // a pointer's drag still open is released first
    if (KeyVehicle_ == 0 || !TakeVehicle(KeyVehicle_))
        return; // that release let the vehicle leave; the keyboard moved on
    Drag_.ByKeyboard = true;
    Screen_.ShowKeyboard();
    Screen_.Announce(TakenWords(Board_, CarNo_));
}

void TPlay::KeyDrive(std::uint8_t dir)
{
    if (!KeyHolds())
        return;
    const std::int32_t k = CarNo_;
    // A step that solved the puzzle is said with the counters before the message.
    if (DriveVehicle(dir, 1) == 0)
        Screen_.Announce(RefusedStepWords(Board_, k, dir));
    else if (!Board_.Solved)
        Screen_.Announce(PlaceWords(Board_, k));
    if (!KeyHolds())
        Screen_.ShowKeyboard(); // the puzzle was solved, which ends the drag
}

void TPlay::KeyReadRow(int row)
{
    if (row == 0 && KeyVehicle_ != 0)
        row = Board_.Vehicle(KeyVehicle_).Row;
    if (Ready() && row >= 1 && row <= BoardCells)
        Screen_.Announce(RowWords(Board_, row));
}

void TPlay::KeyReadColumn(int col)
{
    if (col == 0 && KeyVehicle_ != 0)
        col = Board_.Vehicle(KeyVehicle_).Col;
    if (Ready() && col >= 1 && col <= BoardCells)
        Screen_.Announce(ColumnWords(Board_, col));
}

void TPlay::KeyReadBlockers()
{
    if (KeyVehicle_ != 0)
        Screen_.Announce(BlockerWords(Board_, KeyVehicle_));
}

void TPlay::KeyReadExitWay()
{
    if (Ready())
        Screen_.Announce(ExitWayWords(Board_));
}

std::string TPlay::MovesLine() const
{
    return SolvedShown_ ? SolvedComparedLine(CarMoves_, Fewest_) : FewestMovesLine(Fewest_);
}

void TPlay::KeyTellLevel()
{
    if (!Ready())
        return;
    std::string words = LevelWords(Board_, MovesLine()) + ". " + CountersWords(CarMoves_, Steps_);
    if (KeyVehicle_ != 0)
        words += ". " + VehicleName(Board_, KeyVehicle_);
    Screen_.Announce(words);
}

void TPlay::KeyToTarget()
{
    if (!Ready() || Mode_ == PlayMode::PlayingBack || Mode_ == PlayMode::Searching)
        return;
    if (KeyHolds())
        KeyTakeOrPutDown();
    if (KeyVehicle_ == Board_.Target)
        Screen_.Announce(VehicleName(Board_, KeyVehicle_)); // the focus stays: nothing else says it
    else
        SetKeyVehicle(Board_.Target);
}

void TPlay::KeyReadFleet()
{
    if (Ready())
        Screen_.Announce(FleetWords(Board_));
}

void TPlay::KeyHint()
{
    // As "Zug vorschlagen" would: not while its button is off (a playback,
    // a search, no case), and a held vehicle is put down first.
    if (!Ready() || !ActionsOn_ || Mode_ == PlayMode::PlayingBack || Mode_ == PlayMode::Searching)
        return;
    PutDownVehicle();
    EnableButtons(false);
    const SearchResult search = Solve();
    if (!search.Cancelled) {
        if (search.Found && !search.Moves.empty()) {
            const std::string& first = search.Moves.front();
            const Move move = Move::Parse(first);
            // Where the keyboard moves, its move says the vehicle's name and
            // place; the hint adds only its way.
            const bool moves = move.Vehicle() != KeyVehicle_;
            SetKeyVehicle(move.Vehicle());
            Announce(HintWords(Board_, first, !moves));
        } else {
            Screen_.Announce(NoHintWords(search.Found));
        }
    }
    EnableButtons(true);
}

} // namespace stellhof
