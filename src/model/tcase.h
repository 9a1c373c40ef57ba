// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid.h"
#include "model/vehicle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stellhof {

// One puzzle: its vehicles, target, exit and goal, its occupancy grid and the
// pixel geometry of the board it is drawn on.
class TCase {
public:
    TCase();

    // Vehicle number k, 1 <= k <= 16.
    Tvehicle& Vehicle(int k) { return Vehicles[static_cast<std::size_t>(k - 1)]; }
    const Tvehicle& Vehicle(int k) const { return Vehicles[static_cast<std::size_t>(k - 1)]; }

    // Makes this case a copy of source for play.
    void assignCase(const TCase& source);

    // Places vehicle k at the position its fields name, if every cell is on
    // the board and free (or its own). With check on, marks the case solved
    // when the target reaches its goal.
    bool PlaceVehicle(int k, bool check);
    void RemoveVehicle(int k);
    // Clears the cell vehicle k has just left with one step in direction
    // stepDir; its Col and Row already name the new position.
    void ClearCellBehind(int k, std::uint8_t stepDir);
    void ClearBoard();
    static void ComputeGeometry(const Rect& rect, Geometry& dest);

    std::array<Tvehicle, MaxVehicles> Vehicles;
    std::int32_t VehicleCount = 0;
    std::int32_t Target = 0;
    std::uint8_t ExitDir = DirLeft;
    std::int32_t GoalCol = 0;
    std::int32_t GoalRow = 0;
    std::string CaseName; // UTF-8, at most MaxNameChars characters
    bool Solved = false;
    stellhof::Geometry Geometry;
    stellhof::Grid Grid;

    static constexpr std::size_t MaxNameChars = 255;
};

// The master copies of all cases, in the order of the level text.
class TCaseList {
public:
    // Replaces the list by the valid cases of the level text.
    void LoadCases(const std::vector<std::string>& caseLines);

    std::size_t size() const { return Items.size(); }
    bool empty() const { return Items.empty(); }
    const TCase& operator[](std::size_t i) const { return Items[i]; }

    std::vector<TCase> Items;
};

} // namespace stellhof
