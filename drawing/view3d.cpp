// The three-dimensional view state: rotation into view coordinates and the
// oblique projection of the world axes.
#include "drawing/view3d.h"

#include <cmath>

#include "model/errors.h"

using namespace model;
namespace drawing {

namespace {
constexpr double kTiny = 1e-10;
constexpr double kFar = 1e20;  // projection factor of an eye offset in the view plane

void Assign(double (&to)[3], double x, double y, double z) {
  to[0] = x;
  to[1] = y;
  to[2] = z;
}

}  // namespace

TMyImage3::TMyImage3(int Width, int Height) : TMyImage2(Width, Height) {
  InitView3D();
}

void TMyImage3::InitView3D() {
  SetViewDir(0, 0, 1);
  SetUpDir(0, 1, 0);
  SetLookAt(0, 0, 0);
  SetEye(1.7320508075688772, 1, 6);
  MarkPrepared();
}

void TMyImage3::ToView(double X, double Y, double Z, double& U, double& V, double& W) const {
  const double d[3] = {X - LookAt[0], Y - LookAt[1], Z - LookAt[2]};
  double* out[3] = {&U, &V, &W};
  for (int r = 0; r < 3; ++r) {
    *out[r] = Rotation[r][0] * d[0] + Rotation[r][1] * d[1] + Rotation[r][2] * d[2];
  }
}

void TMyImage3::UpdateProjection() {
  ToView(Eye[0], Eye[1], Eye[2], EyeInView[0], EyeInView[1], EyeInView[2]);
  double s = kFar, t = kFar;
  if (std::fabs(EyeInView[2]) >= kTiny) {
    s = EyeInView[0] / EyeInView[2];
    t = EyeInView[1] / EyeInView[2];
  }
  // A point (u, v, w) slides along the eye offset to depth 0: (u - w s, v - w t).
  for (int k = 0; k < 3; ++k) {
    Projection[k][0] = Rotation[0][k] - Rotation[2][k] * s;
    Projection[k][1] = Rotation[1][k] - Rotation[2][k] * t;
  }
}

void TMyImage3::RotateAboutX(double C, double S) {
  for (int i = 0; i < 3; ++i) {
    const double r2 = Rotation[1][i], r3 = Rotation[2][i];
    Rotation[1][i] = C * r2 - S * r3;
    Rotation[2][i] = S * r2 + C * r3;
  }
}

void TMyImage3::RotateAboutY(double C, double S) {
  for (int i = 0; i < 3; ++i) {
    const double r1 = Rotation[0][i], r3 = Rotation[2][i];
    Rotation[2][i] = C * r3 - S * r1;
    Rotation[0][i] = S * r3 + C * r1;
  }
}

void TMyImage3::RotateAboutZ(double C, double S) {
  for (int i = 0; i < 3; ++i) {
    const double r1 = Rotation[0][i], r2 = Rotation[1][i];
    Rotation[0][i] = C * r1 - S * r2;
    Rotation[1][i] = S * r1 + C * r2;
  }
}

void TMyImage3::UpdateRotation() {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) Rotation[r][c] = r == c ? 1 : 0;
  }
  // Tilt about x until the direction lies in the x-z plane (unless it is
  // already on the x axis), then about y onto the depth axis.
  const double m = std::sqrt(ViewDir[2] * ViewDir[2] + ViewDir[1] * ViewDir[1]);
  if (m > kTiny) RotateAboutX(ViewDir[2] / m, ViewDir[1] / m);
  RotateAboutY(m, -ViewDir[0]);
  // Spin about the depth axis until UpDir points along +v.
  double p = 0, q = 0;
  for (int i = 0; i < 3; ++i) {
    p += Rotation[0][i] * UpDir[i];
    q += Rotation[1][i] * UpDir[i];
  }
  const double l = std::sqrt(q * q + p * p);
  if (l > kTiny) RotateAboutZ(q / l, p / l);
  UpdateProjection();
}

void TMyImage3::SetViewDir(double X, double Y, double Z) {
  const double length = std::sqrt(X * X + Y * Y + Z * Z);
  if (!(length > 0)) throw RangeError(Fault::ZeroViewDirection);
  Assign(ViewDir, X / length, Y / length, Z / length);
  UpdateRotation();
}

void TMyImage3::SetUpDir(double X, double Y, double Z) {
  Assign(UpDir, X, Y, Z);
  UpdateRotation();
}

void TMyImage3::SetLookAt(double X, double Y, double Z) {
  Assign(LookAt, X, Y, Z);
  UpdateProjection();
}

void TMyImage3::SetEye(double X, double Y, double Z) {
  Assign(Eye, X, Y, Z);
  UpdateProjection();
}

}  // namespace drawing
