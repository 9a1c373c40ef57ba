#pragma once

#include "model/vehicle.h"

#include <QColor>
#include <QImage>

namespace stellhof {

// A vehicle's cached picture as the model holds it.
class VehiclePicture : public VehicleImage {
public:
    VehiclePicture(int width, int height) : Image(width, height, QImage::Format_RGB32) {}
    QImage Image;
};

// Colour values are 0x00BBGGRR.
inline QColor ToQColor(ColorValue c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

inline QColor BoardBackColor() { return ToQColor(BoardBack); }

} // namespace stellhof
