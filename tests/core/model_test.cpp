// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/tcase.h"

#include <gtest/gtest.h>

using namespace stellhof;

namespace {

// Checks how a case keeps its vehicles and its grid in step: slot defaults, placing and removing,
// pixel bounds, the solved flag, and copying a master case into a board for play. Put only fills a
// slot's fields; the cells are written when PlaceVehicle is called afterwards. Tests therefore
// change a vehicle's position first and place it again to act out a move. CountingImage counts the
// pictures alive, which shows when a case lets go of the ones it owns.
struct CountingImage : VehicleImage {
    explicit CountingImage(int& live) : Live(live) { ++Live; }
    // Pictures are destroyed through a pointer to the base class, so the count is right only with
    // a virtual destructor there; override makes the compiler insist on it.
    ~CountingImage() override { --Live; }
    // A reference, so the counter has to outlive the pictures. The test declares it before the
    // cases that own them.
    int& Live;
};

// A working board with the 480-pixel geometry.
TCase Board480()
{
    TCase c;
    TCase::ComputeGeometry({0, 0, 480, 480}, c.Geometry);
    return c;
}

// Raises the count to at least k, so slots can be filled in any order. Fields not passed in, such
// as Color and OnBoard, keep their values, and the returned slot lets the caller set them.
Tvehicle& Put(TCase& c, int k, int col, int row, std::uint8_t dir, std::uint8_t size)
{
    c.VehicleCount = std::max(c.VehicleCount, k);
    Tvehicle& v = c.Vehicle(k);
    v.Col = col;
    v.Row = row;
    v.Dir = dir;
    v.Size = size;
    return v;
}

} // namespace

TEST(Model, NewCaseDefaults)
{
    const TCase c;
    EXPECT_EQ(c.VehicleCount, 0);
    EXPECT_FALSE(c.Solved);
    // The count is 0, yet each slot is checked: the defaults hold for unused slots too.
    for (int k = 1; k <= MaxVehicles; ++k) {
        const Tvehicle& v = c.Vehicle(k);
        EXPECT_EQ(v.Color, 0xFF0000u);
        EXPECT_EQ(v.BrushStyle, 0);
        EXPECT_EQ(v.Size, 2);
        EXPECT_EQ(v.Shape, 0);
        EXPECT_TRUE(v.OnBoard);
        EXPECT_EQ(v.Image, nullptr);
    }
    EXPECT_EQ(VehicleLetter(1), 'A');
    EXPECT_EQ(VehicleLetter(9), 'I');
    EXPECT_EQ(VehicleLetter(16), 'P');
}

TEST(Model, PlacementFitRules)
{
    struct Row {
        int Col, Row;
        std::uint8_t Dir, Size;
        bool Fits;
    };
    // A vehicle reaches from its cell to Col + Size - 1 or Row + Size - 1, which may be 6 at most:
    // 5 + 2 - 1 = 6 fits, 6 + 2 - 1 = 7 does not. DirLeft and DirUp choose only the axis, so size
    // 6 from (1,1) fits with DirLeft.
    const Row rows[] = {
        {5, 2, DirRight, 2, true},  {6, 2, DirRight, 2, false}, {1, 4, DirDown, 3, true},
        {1, 5, DirDown, 3, false},  {0, 1, DirRight, 2, false}, {1, 0, DirDown, 2, false},
        {1, 7, DirRight, 2, false}, {1, 1, DirLeft, 6, true},   {1, 1, DirUp, 7, false},
    };
    for (const Row& r : rows) {
        TCase c;
        Put(c, 1, r.Col, r.Row, r.Dir, r.Size);
        EXPECT_EQ(c.PlaceVehicle(1, false), r.Fits) << r.Col << ',' << r.Row << " size " << int{r.Size};
        if (!r.Fits) {
            // A refused placement must not leave part of the vehicle in the grid.
            EXPECT_EQ(c.Grid, Grid{});
        }
    }
}

TEST(Model, PlacementOverlapAndOwnCells)
{
    TCase c;
    Put(c, 1, 3, 1, DirDown, 2);
    ASSERT_TRUE(c.PlaceVehicle(1, false));
    Put(c, 2, 2, 2, DirRight, 2); // (2,2) free, (3,2) held by vehicle 1
    // Kept to show that the refusal is complete: the free cell (2,2) must not be marked before
    // (3,2) turns out to be taken.
    const Grid before = c.Grid;
    EXPECT_FALSE(c.PlaceVehicle(2, false));
    EXPECT_EQ(c.Grid, before);

    // Over its own cells: again in place, then one further along its axis.
    EXPECT_TRUE(c.PlaceVehicle(1, false));
    EXPECT_EQ(c.Grid, before);
    c.Vehicle(1).Row = 2;
    EXPECT_TRUE(c.PlaceVehicle(1, false));
    EXPECT_EQ(c.Grid.At(3, 1), 1) << "the cell left behind is the caller's to clear";
    EXPECT_EQ(c.Grid.At(3, 3), 1);

    // Off the board, a vehicle can neither be placed nor removed, so the cells it had before stay
    // marked.
    c.Vehicle(1).OnBoard = false;
    const Grid held = c.Grid;
    EXPECT_FALSE(c.PlaceVehicle(1, false));
    c.RemoveVehicle(1);
    EXPECT_EQ(c.Grid, held);
}

TEST(Model, RemoveVehicleClearsAllItsCells)
{
    TCase c;
    c.VehicleCount = 2;
    c.Vehicle(1) = Tvehicle{};
    c.Vehicle(1).Col = 2;
    c.Vehicle(1).Row = 4;
    c.Vehicle(1).Size = 3;
    c.Vehicle(1).Dir = DirRight;
    c.Vehicle(2).Col = 1;
    c.Vehicle(2).Row = 5;
    // Size stays at its default of 2, which gives the cells (1,5) and (1,6) expected below.
    c.Vehicle(2).Dir = DirDown;
    c.Vehicle(1).OnBoard = c.Vehicle(2).OnBoard = true;
    ASSERT_TRUE(c.PlaceVehicle(1, false));
    ASSERT_TRUE(c.PlaceVehicle(2, false));
    c.RemoveVehicle(1);
    Grid expected;
    expected.Set(1, 5, 2);
    expected.Set(1, 6, 2);
    EXPECT_EQ(c.Grid, expected) << "all three cells of the truck, and nothing of the car";
}

TEST(Model, ClearCellBehindAStep)
{
    struct Row {
        std::uint8_t Dir;
        Cell NewPosition;
        Cell Behind;
    };
    // A horizontal car and a vertical truck, each one step from (3, 3).
    const Row rows[] = {
        {DirLeft, {2, 3}, {4, 3}}, {DirRight, {4, 3}, {3, 3}}, {DirUp, {3, 2}, {3, 5}}, {DirDown, {3, 4}, {3, 3}}};
    for (const Row& r : rows) {
        TCase c;
        const bool horizontal = IsHorizontal(r.Dir);
        // The vehicle itself faces right or down in each row, while the direction of the step is
        // passed separately: a car facing right can also step left.
        Put(c, 1, r.NewPosition.Col, r.NewPosition.Row, horizontal ? DirRight : DirDown, horizontal ? 2 : 3);
        // Rebuilds the moment after a step, with the new position set and the old end still
        // marked. A truck on rows 3 to 5 that went up covers rows 2 to 4 and leaves row 5; going
        // right or down, the old first cell is left.
        c.Grid.Set(r.Behind.Col, r.Behind.Row, 1);
        ASSERT_TRUE(c.PlaceVehicle(1, false));
        c.ClearCellBehind(1, r.Dir);
        EXPECT_EQ(c.Grid.At(r.Behind.Col, r.Behind.Row), 0) << int{r.Dir};
        // Counting the cells shows that only the one behind was cleared, not part of the vehicle.
        int covered = 0;
        for (const std::uint8_t cell : c.Grid.Cells)
            covered += cell == 1;
        EXPECT_EQ(covered, c.Vehicle(1).Size) << int{r.Dir};
    }
}

TEST(Model, BoundsOnThe480Board)
{
    TCase c = Board480();
    Tvehicle& truck = Put(c, 1, 1, 1, DirRight, 3);
    Tvehicle& car = Put(c, 2, 6, 5, DirDown, 2);
    ASSERT_TRUE(c.PlaceVehicle(1, false));
    ASSERT_TRUE(c.PlaceVehicle(2, false));
    // Cells are 80 pixels apart, starting at 5, and a vehicle is 4 shorter than its cells: 3 * 80
    // - 4 = 236, so the right edge is 5 + 236 = 241. The car starts at 5 + 5 * 80 = 405 and 5 + 4
    // * 80 = 325.
    EXPECT_EQ(truck.Bounds, (Rect{5, 5, 241, 81}));
    EXPECT_EQ(truck.Width, 236);
    EXPECT_EQ(truck.Height, 76);
    EXPECT_EQ(car.Bounds, (Rect{405, 325, 481, 481}));
}

TEST(Model, SolvedOnlyByCheckedTargetPlacement)
{
    TCase c;
    c.Target = 1;
    c.GoalCol = 5;
    c.GoalRow = 3;
    Put(c, 1, 5, 3, DirRight, 2);
    Put(c, 2, 5, 4, DirRight, 2);
    // The target stands on the goal, but the second argument is false, so the goal is not checked.
    ASSERT_TRUE(c.PlaceVehicle(1, false));
    EXPECT_FALSE(c.Solved);
    c.Vehicle(2).Row = 3;
    // The grid is emptied so that the vehicles can take the same cells one after the other.
    c.Grid.Clear();
    ASSERT_TRUE(c.PlaceVehicle(2, true));
    EXPECT_FALSE(c.Solved) << "another vehicle on the goal";
    c.Grid.Clear();
    ASSERT_TRUE(c.PlaceVehicle(1, true));
    EXPECT_TRUE(c.Solved);
    c.Vehicle(1).Col = 4;
    c.Grid.Clear();
    ASSERT_TRUE(c.PlaceVehicle(1, true));
    EXPECT_TRUE(c.Solved) << "stays set until a load";

    TCase noTarget;
    Put(noTarget, 1, 1, 1, DirRight, 2);
    ASSERT_TRUE(noTarget.PlaceVehicle(1, true));
    EXPECT_FALSE(noTarget.Solved);
}

TEST(Model, AssignCaseCopiesForPlayAndReleasesPictures)
{
    int live = 0;
    TCase master;
    master.CaseName = "Anfänger-1";
    master.Target = 1;
    master.ExitDir = DirRight;
    master.GoalCol = 5;
    master.GoalRow = 3;
    for (int k = 1; k <= 5; ++k)
        Put(master, k, 1, k, DirRight, 2).Color = static_cast<ColorValue>(k);
    for (int k = 1; k <= 5; ++k)
        ASSERT_TRUE(master.PlaceVehicle(k, false));

    TCase board = Board480();
    const Geometry geometry = board.Geometry;
    for (int k = 1; k <= 12; ++k) {
        // The twelve may share one position because they are never placed in the grid; only their
        // slots and pictures matter here.
        Put(board, k, 1, 1, DirDown, 3).Image = std::make_unique<CountingImage>(live);
        board.Vehicle(k).Color = 0xABCDEF;
    }
    board.Vehicle(2).OnBoard = false; // left through the exit
    board.Solved = true;
    ASSERT_EQ(live, 12);

    board.assignCase(master);
    EXPECT_EQ(board.VehicleCount, 5);
    // Slots 1 to 5 are overwritten, so 12 - 5 = 7 pictures remain.
    EXPECT_EQ(live, 7) << "pictures of the copied slots are released";
    EXPECT_EQ(board.Vehicle(6).Color, 0xABCDEFu) << "slots above the count keep their data";
    EXPECT_TRUE(board.Vehicle(2).OnBoard);
    EXPECT_EQ(board.Vehicle(2).Row, 2);
    EXPECT_EQ(board.Grid, master.Grid);
    EXPECT_FALSE(board.Solved);
    EXPECT_EQ(board.Geometry, geometry);
    EXPECT_EQ(board.CaseName, "Anfänger-1");
    EXPECT_EQ(board.GoalCol, 5);

    // The count went down to 5 with the copy. It is raised again so that slots 6 to 12, which
    // still hold pictures, belong to the case when it is cleared.
    board.VehicleCount = 12;
    board.ClearBoard();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(board.Grid, Grid{});
    {
        TCase owner;
        // Slot 16 lies above the count of 0, so the release on destruction must not depend on
        // VehicleCount.
        owner.Vehicle(16).Image = std::make_unique<CountingImage>(live);
        ASSERT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0) << "destroying a case releases every picture";
}

TEST(Model, GeometryFromWidth)
{
    struct Row {
        int Width;
        Geometry Expected;
    };
    // The figures fit whole-number division of the width: 500 / 6 = 83, 500 / 100 = 5, 83 - 5 = 78
    // and 5 + 1 = 6. The height of 7 passed below has no influence.
    const Row rows[] = {
        {480, {80, 4, 76, 5, 5}}, {500, {83, 5, 78, 6, 6}}, {90, {15, 0, 15, 1, 1}}, {0, {0, 0, 0, 1, 1}}};
    for (const Row& r : rows) {
        Geometry g;
        TCase::ComputeGeometry({0, 0, r.Width, 7}, g);
        EXPECT_EQ(g, r.Expected) << r.Width;
    }
}
