/*
 * Plane vector arithmetic in which AngleTo gives the unsigned angle that OrientedAngle and Reflect
 * build on.
 */
#include "vector.h"

#include <cmath>

double CVector::Length() const { return std::sqrt(x * x + y * y); }

void CVector::Normalize() {
    double q = x * x + y * y;
    if (q == 0) return;
    double s = std::sqrt(1 / q);
    x *= s;
    y *= s;
    z *= s;
}

double CVector::AngleTo(const CVector& v) const {
    double c = Dot(v) / (Length() * v.Length());
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    return std::acos(c);
}

void CVector::Rotate(double a) {
    double c = std::cos(a), s = std::sin(a);
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = nx;
    y = ny;
}

double CVector::OrientedAngle(const CVector& ref) const {
    double w = AngleTo(ref);
    if (w == 0) return 0;
    CVector q = *this;
    q.Rotate(w);
    // If turning this vector by w brings it onto ref, within 0.001 radian, ref lies ahead and must
    // go the long way round. For this (0, -1) and ref (1, 0), w is 1.571 and the result 4.712.
    if ((int)(q.AngleTo(ref) * 1000) == 0) return 6.283185306 - w;
    return w;
}

void CVector::Reflect(const CVector& n) {
    double len = Length();
    Normalize();
    CVector m = n;
    m.Normalize();
    double t = AngleTo(m);
    *this = (m * (2 * std::cos(t)) - *this) * len;
}

double CVector::Distance(const CVector& a, const CVector& b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
