#include "toolkit/painting/matrix4.h"

#include <QTransform>
#include <cmath>
#include <sstream>

namespace ui {

Matrix4::Matrix4() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix4 Matrix4::fromList(const std::array<double, 16>& v) {
    Matrix4 m;
    m.m_ = v;
    return m;
}

Matrix4 Matrix4::zero() {
    return fromList({});
}

Matrix4 Matrix4::translationValues(double x, double y, double z) {
    Matrix4 m;
    m.m_[12] = x;
    m.m_[13] = y;
    m.m_[14] = z;
    return m;
}

Matrix4 Matrix4::diagonal3Values(double x, double y, double z) {
    Matrix4 m;
    m.m_[0] = x;
    m.m_[5] = y;
    m.m_[10] = z;
    return m;
}

Matrix4 Matrix4::rotationX(double a) {
    Matrix4 m;
    double c = std::cos(a), s = std::sin(a);
    m.m_[5] = c;
    m.m_[6] = s;
    m.m_[9] = -s;
    m.m_[10] = c;
    return m;
}

Matrix4 Matrix4::rotationY(double a) {
    Matrix4 m;
    double c = std::cos(a), s = std::sin(a);
    m.m_[0] = c;
    m.m_[2] = -s;
    m.m_[8] = s;
    m.m_[10] = c;
    return m;
}

Matrix4 Matrix4::rotationZ(double a) {
    Matrix4 m;
    double c = std::cos(a), s = std::sin(a);
    m.m_[0] = c;
    m.m_[1] = s;
    m.m_[4] = -s;
    m.m_[5] = c;
    return m;
}

Matrix4 Matrix4::skew(double alpha, double beta) {
    Matrix4 m;
    m.m_[4] = std::tan(alpha);
    m.m_[1] = std::tan(beta);
    return m;
}

Matrix4 Matrix4::fromQTransform(const QTransform& t) {
    return fromList({t.m11(), t.m12(), 0, t.m13(), t.m21(), t.m22(), 0, t.m23(), 0, 0, 1, 0, t.m31(), t.m32(),
                     0, t.m33()});
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r = zero();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += m_[k * 4 + row] * o.m_[col * 4 + k];
            r.m_[col * 4 + row] = s;
        }
    return r;
}

Matrix4& Matrix4::multiply(const Matrix4& o) {
    return *this = *this * o;
}

Matrix4& Matrix4::translate(double x, double y, double z) {
    for (int row = 0; row < 4; ++row) m_[12 + row] += m_[row] * x + m_[4 + row] * y + m_[8 + row] * z;
    return *this;
}

Matrix4& Matrix4::scale(double x, std::optional<double> y, std::optional<double> z) {
    double sy = y.value_or(x), sz = z.value_or(x);
    for (int row = 0; row < 4; ++row) {
        m_[row] *= x;
        m_[4 + row] *= sy;
        m_[8 + row] *= sz;
    }
    return *this;
}

Matrix4& Matrix4::rotateX(double a) {
    return multiply(rotationX(a));
}
Matrix4& Matrix4::rotateY(double a) {
    return multiply(rotationY(a));
}
Matrix4& Matrix4::rotateZ(double a) {
    return multiply(rotationZ(a));
}

double Matrix4::determinant() const {
    const auto& a = m_;
    double b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    double b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    double b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
    double b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
    double b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

std::optional<Matrix4> Matrix4::inverted() const {
    const auto& a = m_;
    double b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    double b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    double b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
    double b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
    double b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    double det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
    double inv = 1.0 / det;
    Matrix4 r;
    auto& o = r.m_;
    o[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
    o[1] = (-a[1] * b11 + a[2] * b10 - a[3] * b09) * inv;
    o[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
    o[3] = (-a[9] * b05 + a[10] * b04 - a[11] * b03) * inv;
    o[4] = (-a[4] * b11 + a[6] * b08 - a[7] * b07) * inv;
    o[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
    o[6] = (-a[12] * b05 + a[14] * b02 - a[15] * b01) * inv;
    o[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
    o[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
    o[9] = (-a[0] * b10 + a[1] * b08 - a[3] * b06) * inv;
    o[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
    o[11] = (-a[8] * b04 + a[9] * b02 - a[11] * b00) * inv;
    o[12] = (-a[4] * b09 + a[5] * b07 - a[6] * b06) * inv;
    o[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
    o[14] = (-a[12] * b03 + a[13] * b01 - a[14] * b00) * inv;
    o[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
    return r;
}

Matrix4 Matrix4::transposed() const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m_[i * 4 + j] = m_[j * 4 + i];
    return r;
}

bool Matrix4::isIdentity() const {
    return *this == Matrix4();
}
bool Matrix4::isZero() const {
    return *this == zero();
}

bool Matrix4::isTranslationOnly() const {
    static const Matrix4 id;
    for (int i = 0; i < 16; ++i) {
        if (i == 12 || i == 13 || i == 14) continue;
        if (m_[i] != id.m_[i]) return false;
    }
    return true;
}

bool Matrix4::is2D() const {
    // Column 2 and row 2 must be those of the identity: z neither feeds x, y, w nor is fed by them.
    return m_[2] == 0 && m_[6] == 0 && m_[8] == 0 && m_[9] == 0 && m_[10] == 1 && m_[11] == 0 && m_[14] == 0;
}

double Matrix4::getMaxScaleOnAxis() const {
    auto len = [this](int c) { return m_[c] * m_[c] + m_[c + 1] * m_[c + 1] + m_[c + 2] * m_[c + 2]; };
    return std::sqrt(std::max({len(0), len(4), len(8)}));
}

QTransform Matrix4::toQTransform() const {
    return QTransform(m_[0], m_[1], m_[3], m_[4], m_[5], m_[7], m_[12], m_[13], m_[15]);
}

std::optional<QTransform> Matrix4::toQTransformExact() const {
    if (!is2D()) return std::nullopt;
    return toQTransform();
}

Offset Matrix4::transformPoint(Offset p) const {
    double x = m_[0] * p.dx + m_[4] * p.dy + m_[12];
    double y = m_[1] * p.dx + m_[5] * p.dy + m_[13];
    double w = m_[3] * p.dx + m_[7] * p.dy + m_[15];
    if (w == 1.0) return {x, y};
    return {x / w, y / w};
}

Rect Matrix4::transformRect(const Rect& r) const {
    Offset a = transformPoint(r.topLeft()), b = transformPoint(r.topRight());
    Offset c = transformPoint(r.bottomLeft()), d = transformPoint(r.bottomRight());
    return {std::min({a.dx, b.dx, c.dx, d.dx}), std::min({a.dy, b.dy, c.dy, d.dy}),
            std::max({a.dx, b.dx, c.dx, d.dx}), std::max({a.dy, b.dy, c.dy, d.dy})};
}

std::optional<Offset> Matrix4::inverseTransformPoint(Offset p) const {
    // For a flat point under a general 4x4, invert the 3x3 plane projection (rows x, y, w).
    QTransform t = toQTransform();
    bool ok = false;
    QTransform inv = t.inverted(&ok);
    if (!ok) return std::nullopt;
    QPointF q = inv.map(QPointF(p.dx, p.dy));
    return Offset{q.x(), q.y()};
}

std::string Matrix4::toString() const {
    std::ostringstream s;
    for (int row = 0; row < 4; ++row) {
        s << "[" << row << "] ";
        for (int col = 0; col < 4; ++col) s << (col ? "," : "") << entry(row, col);
        s << "\n";
    }
    return s.str();
}

}  // namespace ui
