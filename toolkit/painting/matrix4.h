#pragma once
// Matrix4: a 4x4 transform stored column-major (element [col * 4 + row]), acting on column vectors
// (x, y, z, 1). Element indices match the usual 16-element storage: 0,1,3 / 4,5,7 / 12,13,15 are the
// parts that act on flat 2D points (z = 0), and they map onto QTransform as
//   m11 = e0, m12 = e1, m13 = e3, m21 = e4, m22 = e5, m23 = e7, dx = e12, dy = e13, m33 = e15.
// toQTransform() is exact for every point in the z = 0 plane; is2D() tells whether composing further
// in QTransform (instead of in 4x4) stays exact as well.

#include <array>
#include <optional>
#include <string>

#include "toolkit/painting/geometry.h"

class QTransform;

namespace ui {

class Matrix4 {
public:
    // Identity.
    Matrix4();
    // 16 values in column-major order.
    static Matrix4 fromList(const std::array<double, 16>& columnMajor);
    static Matrix4 identity() { return {}; }
    static Matrix4 zero();
    static Matrix4 translationValues(double x, double y, double z = 0);
    static Matrix4 diagonal3Values(double x, double y, double z = 1);
    // Rotations in radians; positive rotationZ turns x towards y (clockwise on a y-down screen).
    static Matrix4 rotationX(double radians);
    static Matrix4 rotationY(double radians);
    static Matrix4 rotationZ(double radians);
    static Matrix4 skew(double alpha, double beta);
    static Matrix4 fromQTransform(const QTransform& t);

    double operator[](int i) const { return m_[i]; }
    double& operator[](int i) { return m_[i]; }
    double entry(int row, int col) const { return m_[col * 4 + row]; }
    void setEntry(int row, int col, double v) { m_[col * 4 + row] = v; }
    const std::array<double, 16>& storage() const { return m_; }

    // In-place post-multiplications (this = this * op), as a canvas applies them.
    Matrix4& translate(double x, double y = 0, double z = 0);
    Matrix4& scale(double x, std::optional<double> y = {}, std::optional<double> z = {});
    Matrix4& rotateX(double radians);
    Matrix4& rotateY(double radians);
    Matrix4& rotateZ(double radians);
    Matrix4& multiply(const Matrix4& other);

    Matrix4 operator*(const Matrix4& o) const;
    bool operator==(const Matrix4& o) const = default;

    double determinant() const;
    // The inverse; nullopt when the matrix is singular (determinant 0 or not finite).
    std::optional<Matrix4> inverted() const;
    Matrix4 transposed() const;

    bool isIdentity() const;
    bool isZero() const;
    // Only translation (elements other than 12, 13, 14 as in the identity).
    bool isTranslationOnly() const;
    // No z interaction and no perspective in z: the matrix is a 2D projective transform embedded in 4x4,
    // so it composes exactly in QTransform.
    bool is2D() const;
    // Affine in the plane (no perspective row: e3 = e7 = 0, e15 = 1).
    bool isAffine2D() const { return is2D() && m_[3] == 0 && m_[7] == 0 && m_[15] == 1; }
    Offset getTranslation() const { return {m_[12], m_[13]}; }
    // Largest scale along x/y/z (the length of the longest basis column).
    double getMaxScaleOnAxis() const;

    // The mapping of points in the z = 0 plane.
    QTransform toQTransform() const;
    // Like toQTransform but only when is2D(), i.e. when the reduction loses nothing.
    std::optional<QTransform> toQTransformExact() const;

    // Maps a point in the z = 0 plane, with the perspective divide.
    Offset transformPoint(Offset p) const;
    // The bounding box of the four mapped corners.
    Rect transformRect(const Rect& r) const;
    // Maps a point back through the inverse; nullopt when singular.
    std::optional<Offset> inverseTransformPoint(Offset p) const;

    std::string toString() const;

private:
    std::array<double, 16> m_{};
};

}  // namespace ui
