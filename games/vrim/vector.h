// The small value type of the circular breakout game's geometry: the ball's
// position and direction, the ring centre, the paddle's corner points and
// the brick outlines. Lengths, angles, products and turns use x and y only;
// z is carried along (always 0 in the game). Screen coordinates: y grows
// downward, so a positive turn is clockwise on the screen.
#pragma once

class CVector {
public:
    double x = 0, y = 0, z = 0;

    CVector() = default;
    CVector(double ax, double ay, double az = 0) : x(ax), y(ay), z(az) {}

    double Length() const;
    // Scales to length 1. A vector with x and y both 0 has no direction and
    // is left as it is.
    void Normalize();
    double Dot(const CVector& v) const { return x * v.x + y * v.y; }
    // The angle between the two, 0..pi; round-off never leaves acos's range.
    double AngleTo(const CVector& v) const;
    void Rotate(double a);
    // The angle through which ref must be turned (Rotate) to point along
    // this vector, 0 <= result < 2 pi.
    double OrientedAngle(const CVector& ref) const;
    // In place: L (2 (v . n) n - v) with v and n of length 1, L this
    // vector's length. Callers negate the direction first, so the net effect
    // is the mirror bounce at a surface with normal n.
    void Reflect(const CVector& n);

    CVector operator+(const CVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    CVector operator-(const CVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    CVector operator+(double s) const { return {x + s, y + s, z + s}; }
    CVector operator*(double s) const { return {x * s, y * s, z * s}; }
    CVector& operator+=(const CVector& v) { x += v.x; y += v.y; z += v.z; return *this; }
    CVector& operator-=(const CVector& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    CVector& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }

    static double Distance(const CVector& a, const CVector& b);
};
