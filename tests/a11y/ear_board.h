// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board as a blind player knows it: rebuilt from what the screen reader
// said (the rows read cell by cell, the vehicles named with their places),
// with nothing of the game's own state or code but its words. The arrows'
// rule is worked out here again from the README's words, so that the game's
// rule is checked against it, not against itself.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace stellhof::test {

// A vehicle as the screen reader names it: "graues Auto, Spalte 3, Zeilen
// 1 und 2" (kind, first cell, how it lies).
struct EarVehicle {
    QString Kind; // "graues Auto"
    bool Target = false;
    int Col = 0;
    int Row = 0;
    bool Horizontal = false;
    int Size = 0;

    int LastCol() const { return Horizontal ? Col + Size - 1 : Col; }
    int LastRow() const { return Horizontal ? Row : Row + Size - 1; }
    friend bool operator==(const EarVehicle&, const EarVehicle&) = default;

    // "Spalten 2 und 3, Zeile 3"
    QString Place() const
    {
        const auto numbers = [](const char* one, const char* many, int first, int size) {
            if (size == 1)
                return QString("%1 %2").arg(one).arg(first);
            return QString("%1 %2 %3 %4").arg(many).arg(first).arg(size == 2 ? "und" : "bis").arg(first + size - 1);
        };
        return numbers("Spalte", "Spalten", Col, Horizontal ? Size : 1) + ", " +
               numbers("Zeile", "Zeilen", Row, Horizontal ? 1 : Size);
    }
};

inline int SizeOfKind(const QString& kind) { return kind.endsWith("Lastwagen") ? 3 : 2; }

// The first vehicle named in words, if any.
inline std::optional<EarVehicle> VehicleHeard(const QString& words)
{
    static const QRegularExpression name(R"((\S+(?:es Auto|er Lastwagen))(, Ziel)?, (Spalten?) (\d)(?: (?:und|bis) )"
                                         R"((\d))?, (Zeilen?) (\d)(?: (?:und|bis) (\d))?)");
    const QRegularExpressionMatch m = name.match(words);
    if (!m.hasMatch())
        return std::nullopt;
    EarVehicle v;
    v.Kind = m.captured(1);
    v.Target = m.hasCaptured(2) && !m.captured(2).isEmpty();
    v.Col = m.captured(4).toInt();
    v.Row = m.captured(7).toInt();
    v.Horizontal = m.captured(3) == "Spalten";
    const int last = (v.Horizontal ? m.captured(5) : m.captured(8)).toInt();
    v.Size = last - (v.Horizontal ? v.Col : v.Row) + 1;
    return v;
}

// The vehicles F names, in the order named: "4 Fahrzeuge: rotes Auto,
// Ziel, Spalten 2 und 3, Zeile 3, waagerecht; ...". Empty where the words
// hold no such list, its count is not the vehicles named, or a vehicle's
// way of lying is not the one its place says.
inline std::vector<EarVehicle> FleetHeard(const QString& words)
{
    static const QRegularExpression fleet(R"((\d+) Fahrzeuge?: (.*))");
    const QRegularExpressionMatch m = fleet.match(words);
    if (!m.hasMatch())
        return {};
    std::vector<EarVehicle> vehicles;
    for (QString part : m.captured(2).split("; ")) {
        if (part.endsWith('.'))
            part.chop(1);
        const std::optional<EarVehicle> v = VehicleHeard(part);
        const bool horizontal = part.endsWith(", waagerecht");
        if (!v || (!horizontal && !part.endsWith(", senkrecht")) || v->Horizontal != horizontal)
            return {};
        vehicles.push_back(*v);
    }
    if (static_cast<int>(vehicles.size()) != m.captured(1).toInt())
        return {};
    return vehicles;
}

// The exit's side (left, right, top, bottom: 0 to 3) and its row or
// column, from "Ausfahrt rechts in Zeile 3".
inline std::optional<std::pair<std::uint8_t, int>> ExitHeard(const QString& words)
{
    static const QRegularExpression exit(R"(Ausfahrt (links|rechts|oben|unten) in (Zeile|Spalte) ([1-6]))");
    const QRegularExpressionMatch m = exit.match(words);
    if (!m.hasMatch())
        return std::nullopt;
    const auto side = static_cast<std::uint8_t>(QStringList{"links", "rechts", "oben", "unten"}.indexOf(m.captured(1)));
    if ((side < 2) != (m.captured(2) == "Zeile"))
        return std::nullopt;
    return std::pair{side, m.captured(3).toInt()};
}

// Whether the vehicles lie on the board, none over another.
inline bool Fits(const std::vector<EarVehicle>& board)
{
    std::array<std::array<bool, 7>, 7> taken{};
    for (const EarVehicle& v : board) {
        if (v.Col < 1 || v.Row < 1 || v.LastCol() > 6 || v.LastRow() > 6)
            return false;
        for (int c = v.Col; c <= v.LastCol(); ++c)
            for (int r = v.Row; r <= v.LastRow(); ++r) {
                if (taken[c][r])
                    return false;
                taken[c][r] = true;
            }
    }
    return true;
}

// What the reading keys said of each cell, and where the exit is.
class EarBoard {
public:
    // Takes a line read aloud: "Zeile 3: frei, rotes Auto Spalten 2 und 3,
    // ..., Ausfahrt" or "Spalte 4: ...", each vehicle once with the stretch
    // of the line it covers. False where words hold no such line.
    bool Read(const QString& words)
    {
        static const QRegularExpression line(R"((Zeile|Spalte) ([1-6]): ([^.;]*))");
        static const QRegularExpression stretch(
            R"(^(\S+(?:es Auto|er Lastwagen)) (?:Spalten?|Zeilen?) ([1-6])(?: (?:und|bis) ([1-6]))?$)");
        const QRegularExpressionMatch m = line.match(words);
        if (!m.hasMatch())
            return false;
        const bool row = m.captured(1) == "Zeile";
        const int n = m.captured(2).toInt();
        QStringList cells = m.captured(3).split(", ");
        if (!cells.isEmpty() && cells.front() == "Ausfahrt") {
            cells.pop_front();
            SetExit(row ? 0 : 2, n); // left or top
        }
        if (!cells.isEmpty() && cells.back() == "Ausfahrt") {
            cells.pop_back();
            SetExit(row ? 1 : 3, n); // right or bottom
        }
        int at = 1; // the line's next cell
        for (const QString& cell : cells) {
            QString kind(""); // free: empty, not null (not heard)
            int size = 1;
            if (cell != "frei") {
                const QRegularExpressionMatch v = stretch.match(cell);
                if (!v.hasMatch() || v.captured(2).toInt() != at)
                    return false;
                kind = v.captured(1);
                size = (v.captured(3).isEmpty() ? at : v.captured(3).toInt()) - at + 1;
            }
            for (int i = at; i < at + size; ++i) {
                if (i > 6)
                    return false;
                const int col = row ? i : n;
                const int r = row ? n : i;
                if (!Cells_[col][r].isNull() && Cells_[col][r] != kind)
                    Conflict_ = true;
                Cells_[col][r] = kind;
                Stretch& s = row ? AcrossRow_[col][r] : DownColumn_[col][r];
                s = {at, size};
            }
            at += size;
        }
        return at == 7;
    }

    bool AllHeard() const
    {
        for (int col = 1; col <= 6; ++col)
            for (int row = 1; row <= 6; ++row)
                if (Cells_[col][row].isNull())
                    return false;
        return true;
    }
    bool Conflicting() const { return Conflict_; }
    std::optional<std::uint8_t> ExitSide() const { return ExitSide_; }
    int ExitLine() const { return ExitLine_; }

    // Every way to lay straight vehicles of the size of their kind over the
    // cells heard as taken, each cell one vehicle's; the ones that hold
    // every vehicle in known (named with its place) as it was named.
    std::vector<std::vector<EarVehicle>> Layouts(const std::vector<EarVehicle>& known) const
    {
        std::vector<std::vector<EarVehicle>> found;
        std::vector<EarVehicle> placed;
        std::array<std::array<bool, 7>, 7> used{};
        Cover(placed, used, found);
        std::erase_if(found, [&known](const std::vector<EarVehicle>& layout) {
            for (const EarVehicle& k : known) {
                bool named = false;
                for (const EarVehicle& v : layout)
                    named =
                        named || (v.Kind == k.Kind && v.Col == k.Col && v.Row == k.Row && v.Horizontal == k.Horizontal);
                if (!named)
                    return true;
            }
            return false;
        });
        return found;
    }

private:
    void SetExit(std::uint8_t side, int line)
    {
        if (ExitSide_ && (*ExitSide_ != side || ExitLine_ != line))
            Conflict_ = true;
        ExitSide_ = side;
        ExitLine_ = line;
    }

    void Cover(std::vector<EarVehicle>& placed, std::array<std::array<bool, 7>, 7>& used,
               std::vector<std::vector<EarVehicle>>& found) const
    {
        // The first taken cell left, row by row: whatever covers it starts there.
        for (int row = 1; row <= 6; ++row)
            for (int col = 1; col <= 6; ++col) {
                if (used[col][row] || Cells_[col][row].isEmpty())
                    continue;
                const QString kind = Cells_[col][row];
                for (const bool horizontal : {true, false}) {
                    EarVehicle v{kind, false, col, row, horizontal, SizeOfKind(kind)};
                    bool fits = v.LastCol() <= 6 && v.LastRow() <= 6;
                    for (int c = col; fits && c <= v.LastCol(); ++c)
                        for (int r = row; fits && r <= v.LastRow(); ++r)
                            fits = !used[c][r] && Cells_[c][r] == kind && Heard(v, c, r);
                    if (!fits)
                        continue;
                    const auto mark = [&used, &v](bool taken) {
                        for (int c = v.Col; c <= v.LastCol(); ++c)
                            for (int r = v.Row; r <= v.LastRow(); ++r)
                                used[c][r] = taken;
                    };
                    mark(true);
                    placed.push_back(v);
                    Cover(placed, used, found);
                    placed.pop_back();
                    mark(false);
                }
                return; // no vehicle starts here: no layout down this way
            }
        found.push_back(placed);
    }

    // Where a line read aloud said a vehicle's stretch on it begins and how
    // long it is; a size of 0: not heard.
    struct Stretch {
        int First = 0;
        int Size = 0;
    };

    // Whether cell (c, r) of v agrees with the stretches heard: along v's
    // axis one stretch of v's own, across it a stretch of one cell.
    bool Heard(const EarVehicle& v, int c, int r) const
    {
        const Stretch along = v.Horizontal ? AcrossRow_[c][r] : DownColumn_[c][r];
        const Stretch across = v.Horizontal ? DownColumn_[c][r] : AcrossRow_[c][r];
        const bool alongOk = along.Size == 0 || (along.First == (v.Horizontal ? v.Col : v.Row) && along.Size == v.Size);
        const bool acrossOk = across.Size == 0 || across.Size == 1;
        return alongOk && acrossOk;
    }

    std::array<std::array<QString, 7>, 7> Cells_;      // [col][row]; null: not heard, empty: free
    std::array<std::array<Stretch, 7>, 7> AcrossRow_;  // [col][row], as its row was read
    std::array<std::array<Stretch, 7>, 7> DownColumn_; // [col][row], as its column was read
    std::optional<std::uint8_t> ExitSide_;
    int ExitLine_ = 0;
    bool Conflict_ = false;
};

// The vehicles an arrow may walk to from vehicle from, by the README's rule:
// only those with a cell beyond from's edge that way; the fewest cells from
// that edge to their nearest cell beyond it, a cell aside counting twice a
// cell ahead; then the one more in line. Several where the rule leaves a tie
// (the game then takes the lower number, which a player does not hear).
inline std::vector<std::size_t> ArrowTargets(const std::vector<EarVehicle>& board, std::size_t from, std::uint8_t dir)
{
    const EarVehicle& f = board[from];
    std::vector<std::size_t> best;
    std::pair<int, int> bestScore{1000, 1000};
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (i == from)
            continue;
        const EarVehicle& v = board[i];
        int ahead = 0;
        int aside = 0;
        const auto apart = [](int a0, int a1, int b0, int b1) { return std::max({0, b0 - a1, a0 - b1}); };
        switch (dir) {
        case 0: // left
            if (v.Col >= f.Col)
                continue;
            ahead = f.Col - std::min(v.LastCol(), f.Col - 1);
            aside = apart(f.Row, f.LastRow(), v.Row, v.LastRow());
            break;
        case 1: // right
            if (v.LastCol() <= f.LastCol())
                continue;
            ahead = std::max(v.Col, f.LastCol() + 1) - f.LastCol();
            aside = apart(f.Row, f.LastRow(), v.Row, v.LastRow());
            break;
        case 2: // up
            if (v.Row >= f.Row)
                continue;
            ahead = f.Row - std::min(v.LastRow(), f.Row - 1);
            aside = apart(f.Col, f.LastCol(), v.Col, v.LastCol());
            break;
        default: // down
            if (v.LastRow() <= f.LastRow())
                continue;
            ahead = std::max(v.Row, f.LastRow() + 1) - f.LastRow();
            aside = apart(f.Col, f.LastCol(), v.Col, v.LastCol());
            break;
        }
        const std::pair<int, int> score{ahead + 2 * aside, aside};
        if (score < bestScore) {
            bestScore = score;
            best.clear();
        }
        if (score == bestScore)
            best.push_back(i);
    }
    return best;
}

// The first arrow of a shortest run of arrows from vehicle from to vehicle
// to; nullopt where none leads there. Arrows whose rule leaves a tie (the
// game takes the lower number, which a player does not hear) are taken
// only where no run without them leads there: a player who followed one
// and heard another vehicle named could go round in a circle.
inline std::optional<std::uint8_t> FirstArrowTowards(const std::vector<EarVehicle>& board, std::size_t from,
                                                     std::size_t to)
{
    for (const bool ties : {false, true}) {
        std::vector<int> first(board.size(), -1);
        std::vector<std::size_t> queue{from};
        first[from] = 4; // the start: no arrow yet
        for (std::size_t q = 0; q < queue.size(); ++q)
            for (std::uint8_t dir = 0; dir < 4; ++dir) {
                const std::vector<std::size_t> targets = ArrowTargets(board, queue[q], dir);
                if (targets.size() > 1 && !ties)
                    continue;
                for (const std::size_t next : targets)
                    if (first[next] < 0) {
                        first[next] = queue[q] == from ? dir : first[queue[q]];
                        if (next == to)
                            return static_cast<std::uint8_t>(first[next]);
                        queue.push_back(next);
                    }
            }
    }
    return std::nullopt;
}

} // namespace stellhof::test
