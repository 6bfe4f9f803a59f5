// The three-dimensional view state: its initial values and the rotation it
// builds from a viewing direction and an up vector.
#include "drawing/view3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "drawing/my_image.h"
#include "model/errors.h"

using namespace model;
using namespace drawing;

namespace {

using Matrix = double[3][3];

// Taking the matrix by reference keeps its 3 by 3 bounds. The tolerance absorbs rounding from the
// computed rotation, and a failure prints its row and column.
void ExpectRows(const Matrix& m, const Matrix& want) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], want[r][c], 1e-12) << r << "," << c;
  }
}

class View3DTest : public testing::Test {
 protected:
  // Each test gets a freshly constructed image, so no view set by one test reaches the next.
  TMyImage image;
};

TEST_F(View3DTest, ConstructionEndsInTheObliqueView) {
  const Matrix identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ExpectRows(image.Rotation, identity);
  const double viewDir[3] = {0, 0, 1}, upDir[3] = {0, 1, 0}, origin[3] = {0, 0, 0};
  const double eye[3] = {1.7320508075688772, 1, 6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(image.ViewDir[i], viewDir[i]);
    EXPECT_EQ(image.UpDir[i], upDir[i]);
    EXPECT_EQ(image.LookAt[i], origin[i]);
    EXPECT_EQ(image.Eye[i], eye[i]);
    EXPECT_EQ(image.EyeInView[i], eye[i]);
  }
  EXPECT_TRUE(image.Prepared);
  // With the identity rotation, row k is the k-th axis minus its depth part times eye x or y over
  // eye depth. The eye (√3, 1, 6) gives (-√3/6, -1/6) for the depth axis and leaves the other two
  // axes alone.
  const double projection[3][2] = {{1, 0}, {0, 1}, {-std::sqrt(3.0) / 6, -1.0 / 6}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(image.Projection[k][0], projection[k][0], 1e-15) << k;
    EXPECT_NEAR(image.Projection[k][1], projection[k][1], 1e-15) << k;
  }
}

TEST_F(View3DTest, RotationTurnsTheViewDirectionOntoTheDepthAxis) {
  struct Case {
    double dir[3], up[3];
    Matrix rows;
  };
  // The third row of each expected matrix is the unit view direction itself, since that row yields
  // the depth.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
      {{0, 0, -1}, {0, 1, 0}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
      // Up parallel to the direction: the spin about the depth axis is skipped.
      {{0, 0, 1}, {0, 0, 3}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{1, 0, 0}, {-2, 0, 0}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    // This first call still combines the new up vector with the previous case's direction, so the
    // rows are compared only after both are set.
    image.SetUpDir(c.up[0], c.up[1], c.up[2]);
    image.SetViewDir(c.dir[0], c.dir[1], c.dir[2]);
    ExpectRows(image.Rotation, c.rows);
  }
}

TEST_F(View3DTest, RotationIsOrthonormalAndKeepsUpOnThePositiveVAxis) {
  const double dirs[][3] = {{1, 2, 3}, {-0.3, 0.2, -5}, {0, -1, 0.01}, {7, -7, 1}};
  const double ups[][3] = {{0, 1, 0}, {1, 1, 1}, {0, 0, 1}};
  for (const auto& d : dirs) {
    for (const auto& u : ups) {
      image.SetViewDir(d[0], d[1], d[2]);
      image.SetUpDir(u[0], u[1], u[2]);
      const auto& R = image.Rotation;
      for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
          const double dot = R[a][0] * R[b][0] + R[a][1] * R[b][1] + R[a][2] * R[b][2];
          EXPECT_NEAR(dot, a == b ? 1 : 0, 1e-12);
        }
      }
      double u0, u1, u2;
      // ToView measures from the look-at point, which is still the origin here, so a direction can
      // be passed as if it were a point.
      image.ToView(image.ViewDir[0], image.ViewDir[1], image.ViewDir[2], u0, u1, u2);
      EXPECT_NEAR(u0, 0, 1e-12);
      EXPECT_NEAR(u1, 0, 1e-12);
      EXPECT_NEAR(u2, 1, 1e-12);
      image.ToView(u[0], u[1], u[2], u0, u1, u2);
      EXPECT_NEAR(u0, 0, 1e-12);
      // Only the sign is fixed, because the height depends on the angle between the vectors. For
      // direction (0, -1, 0.01) and up (0, 1, 0) it is only about 0.01.
      EXPECT_GT(u1, 0);
    }
  }
}

TEST_F(View3DTest, SettersStoreTheirVectors) {
  image.SetViewDir(2, 0, 0);
  // The direction is stored at unit length, 2 becoming 1, while the up vector below keeps its
  // length.
  EXPECT_EQ(image.ViewDir[0], 1);
  EXPECT_EQ(image.ViewDir[1], 0);
  EXPECT_EQ(image.ViewDir[2], 0);
  image.SetUpDir(0, 2, 0);
  EXPECT_EQ(image.UpDir[1], 2);

  // The eye on the look-at point: no offset to project along.
  image.SetLookAt(1, 2, 3);
  image.SetEye(1, 2, 3);
  for (const double e : image.EyeInView) EXPECT_EQ(e, 0);
  double u, v, w;
  image.ToView(1, 2, 3, u, v, w);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(w, 0);
  // Projection[k] = Rotation[0 or 1][k] - Rotation[2][k] * 1e20.
  for (int k = 0; k < 3; ++k) {
    // The expected value comes from the actual rotation because 1e20 magnifies rounding: a residue
    // of 6e-17 in place of 0 would become 6000.
    EXPECT_DOUBLE_EQ(image.Projection[k][0], image.Rotation[0][k] - image.Rotation[2][k] * 1e20);
    EXPECT_DOUBLE_EQ(image.Projection[k][1], image.Rotation[1][k] - image.Rotation[2][k] * 1e20);
  }
}

TEST_F(View3DTest, ZeroViewDirectionIsRefusedAndChangesNothing) {
  double before[3][3];
  std::memcpy(before, image.Rotation, sizeof before);
  EXPECT_THROW(image.SetViewDir(0, 0, 0), RangeError);
  // Comparing bytes demands the identical matrix, without the tolerance used elsewhere.
  EXPECT_EQ(std::memcmp(before, image.Rotation, sizeof before), 0);
  EXPECT_EQ(image.ViewDir[2], 1);
}

}  // namespace
