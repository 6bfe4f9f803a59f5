// TMyImage: the drawing surface the window creates, the three-dimensional
// surface without additions.
#pragma once

#include "drawing/view3d.h"

namespace drawing {

class TMyImage : public TMyImage3 {
 public:
  using TMyImage3::TMyImage3;
};

}  // namespace drawing
