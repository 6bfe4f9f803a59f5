// TMyImage3: the drawing surface with the state of a three-dimensional view
// (viewing direction, up vector, look-at and eye points, the rotation into
// view coordinates and the oblique projection of the world axes). Nothing
// drawn uses it yet; it is kept consistent for the view that will.
#pragma once

#include "drawing/surface.h"

namespace drawing {

class TMyImage3 : public TMyImage2 {
 public:
  // TMyImage2's construction, then InitView3D.
  explicit TMyImage3(int Width = 0, int Height = 0);

  // Projection[k][0], [k][1]: the view-plane image of the world unit vector
  // along axis k (0 = x, 1 = y, 2 = z).
  double Projection[3][2] = {};
  // Rows: the first view axis u, the second v and the depth axis w, each in
  // world coordinates; always orthonormal.
  double Rotation[3][3] = {};
  double LookAt[3] = {};     // x, y, z: where view coordinates are measured from
  double Eye[3] = {};        // the projection runs parallel to Eye - LookAt
  double EyeInView[3] = {};  // u, v, w of Eye - LookAt
  double ViewDir[3] = {};    // unit length
  double UpDir[3] = {};      // as given, not normalised
  bool Prepared = false;

  // Looks along +z with +y up from (0, 0, 0), the eye at (sqrt 3, 1, 6).
  void InitView3D();
  void ToView(double X, double Y, double Z, double& U, double& V, double& W) const;
  void UpdateProjection();
  // Rotation from ViewDir and UpDir: depth along ViewDir, and UpDir on the
  // positive v axis unless it is parallel to ViewDir. Then UpdateProjection.
  void UpdateRotation();
  // Precondition: a non-zero vector, else RangeError and no change.
  void SetViewDir(double X, double Y, double Z);
  void SetUpDir(double X, double Y, double Z);
  void SetLookAt(double X, double Y, double Z);
  void SetEye(double X, double Y, double Z);
  void MarkPrepared() { Prepared = true; }

 private:
  void RotateAboutX(double C, double S);
  void RotateAboutY(double C, double S);
  void RotateAboutZ(double C, double S);
};

}  // namespace drawing
