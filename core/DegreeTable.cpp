/*
 * The private constructor fills both tables once, with degree d at index d, through the
 * single-precision wrappers.
 */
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
