#include "core/DegreeTable.h"

#include <cmath>

float FloatCos(float radians) { return std::cos(radians); }
float FloatSin(float radians) { return std::sin(radians); }

DegreeTable::DegreeTable() {
    for (int d = 0; d < 360; ++d) {
        cos_[d] = FloatCos(DegToRad(static_cast<float>(d)));
        sin_[d] = FloatSin(DegToRad(static_cast<float>(d)));
    }
}

const DegreeTable& DegreeTable::Shared() {
    // A constant, not state: the same 720 numbers for every reader, whoever asks first.
    static const DegreeTable table;
    return table;
}

int DegreeTable::WholeDegree(float rotation) {
    int degree = static_cast<int>(rotation) % 360;
    if (degree < 0) degree += 360;
    return degree;
}

Vec2 DegreeTable::Turn(Vec2 point, Vec2 centre, int degree) const {
    RotatePoint(point, centre.x, centre.y, cos_[degree], sin_[degree]);
    return point;
}

Vec2 DegreeTable::TurnBack(Vec2 point, Vec2 centre, int degree) const {
    // The same turn with the sine's sign changed undoes it.
    RotatePoint(point, centre.x, centre.y, cos_[degree], -sin_[degree]);
    return point;
}
