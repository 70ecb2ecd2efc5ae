#pragma once
// A small ray caster for a rounded cube with pips, seen straight down the z axis
// (orthographic), lit from the top left.
#include <QImage>

#include "tools/assetgen/vec3.h"

namespace assetgen {

struct DieLook {
  Vec3 body;       // linear colour
  Vec3 pip;        // linear colour
  double specular = 0.35;
  double shininess = 40;
};

struct DiePose {
  Mat3 rotation;          // local to view
  double half = 47;       // half the side, in pixels
  double radius = 13;     // edge rounding
  double cx = 51, cy = 51;
  bool pips = true;
  int frontValue = 0;     // when not 0, the +z face shows this value and the others are blank
};

// A size x size picture with alpha = coverage (ARGB32, not premultiplied).
QImage RenderDie(int size, const DieLook& look, const DiePose& pose);

}  // namespace assetgen
