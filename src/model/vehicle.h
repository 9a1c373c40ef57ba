// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace stellhof {

// Direction codes: as an orientation 0/1 are horizontal and 2/3 vertical; as
// an exit side or a step they name a side or a way.
enum : std::uint8_t { DirLeft = 0, DirRight = 1, DirUp = 2, DirDown = 3 };

constexpr bool IsHorizontal(std::uint8_t dir) { return dir <= DirRight; }

// Letter of a direction code ("L", "R", "U", "D").
constexpr char DirLetter(std::uint8_t dir)
{
    constexpr char letters[] = {'L', 'R', 'U', 'D'};
    return dir <= DirDown ? letters[dir] : '?';
}

// The direction a letter "L", "R", "U" or "D" names; other letters leave
// dir as it is and answer false.
constexpr bool DirOfLetter(char letter, std::uint8_t& dir)
{
    switch (letter) {
    case 'L': dir = DirLeft; return true;
    case 'R': dir = DirRight; return true;
    case 'U': dir = DirUp; return true;
    case 'D': dir = DirDown; return true;
    default: return false;
    }
}

// Where a direction goes, in German: "links", "rechts", "oben", "unten"
// (the spoken board's words; the move list keeps its own).
constexpr std::string_view DirWord(std::uint8_t dir)
{
    constexpr std::string_view words[] = {"links", "rechts", "oben", "unten"};
    return dir <= DirDown ? words[dir] : std::string_view{};
}

constexpr char VehicleLetter(int number) { return static_cast<char>(64 + number); }

// Colour values are laid out 0x00BBGGRR.
using ColorValue = std::uint32_t;
constexpr ColorValue BoardBack = 0xF0F0F0;
// Where the focus is: the designed palette's highlight, the focus marks of
// the controls and the keyboard's ring on the board (#0067c0).
constexpr ColorValue FocusMark = 0xC06700;

// Pixel rectangle; right and bottom are exclusive.
struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The cached picture of a vehicle. The view derives from it; the model only
// owns and releases it, so it needs to know nothing about the toolkit.
class VehicleImage {
public:
    VehicleImage() = default;
    VehicleImage(const VehicleImage&) = delete;
    VehicleImage& operator=(const VehicleImage&) = delete;
    virtual ~VehicleImage() = default;
};

// One car or truck of a case.
struct Tvehicle {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint8_t Dir = DirLeft;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::uint8_t Size = 2;
    bool OnBoard = false;
    ColorValue Color = 0xFF0000;
    std::uint8_t BrushStyle = 0;
    Rect Bounds;
    std::uint8_t Shape = 0;
    // The screen's cached picture of the vehicle: drawing it changes
    // nothing of the vehicle, so it may be made and dropped on a const one.
    mutable std::unique_ptr<VehicleImage> Image;
};

// Copies what a case load needs; pixel data is recomputed by placing the
// vehicle, and any cached picture of dest is released.
void AssignVehicle(Tvehicle& dest, const Tvehicle& source);

} // namespace stellhof
