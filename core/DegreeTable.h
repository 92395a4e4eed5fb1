#pragma once
// Cosine and sine of every whole degree 0..359, in single precision. The physics turns headings
// into directions with it and the pixel tests turn outlines with it, so a ship's outline turns
// exactly as far as its heading says. Built once, on first use, and never changed after.
// The turns and the whole-degree cut are defined here, where every caller can inline them: the
// pixel tests make them for every outline point of every sprite each physics step, and a call
// out of line per point costs that step more than a tenth of its time.
#include "common/MathUtils.h"

// Single-precision cosine and sine of radians.
float FloatCos(float radians);
float FloatSin(float radians);

class DegreeTable {
public:
    // The table every reader shares.
    static const DegreeTable& Shared() {
        // A constant, not state: the same 720 numbers for every reader, whoever asks first.
        static const DegreeTable table;
        return table;
    }

    // The whole degree a sprite's rotation is tested at: (int)rotation mod 360, plus 360 when
    // negative ((int) cuts toward zero).
    static int WholeDegree(float rotation) {
        int degree = static_cast<int>(rotation) % 360;
        if (degree < 0) degree += 360;
        return degree;
    }

    // Any whole number of degrees reads the entry of its direction.
    float Cos(int degrees) const { return cos_[Wrap(degrees)]; }
    float Sin(int degrees) const { return sin_[Wrap(degrees)]; }

    // The point turned about the centre by a whole degree 0..359, the turn the renderer gives a
    // sprite's image: the centre plus (dx c + dy s, -dx s + dy c), screen y pointing down.
    Vec2 Turn(Vec2 point, Vec2 centre, int degree) const {
        RotatePoint(point, centre.x, centre.y, cos_[degree], sin_[degree]);
        return point;
    }
    // The same turn undone: the sine's sign changed.
    Vec2 TurnBack(Vec2 point, Vec2 centre, int degree) const {
        RotatePoint(point, centre.x, centre.y, cos_[degree], -sin_[degree]);
        return point;
    }

private:
    DegreeTable();
    static int Wrap(int degrees) { return ((degrees % 360) + 360) % 360; }

    float cos_[360];
    float sin_[360];
};
