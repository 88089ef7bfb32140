#pragma once
// Simple solids for the subjects of photographs, in the camera's frame
// (x right, y up from the eye, z ahead, metres), and their painting: lit
// from the sun, hazed with distance, nearer faces over farther ones.
#include "Terrain.h"

#include <QImage>
#include <vector>

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Face {
    std::vector<Vec3> points;
    Colour colour;
    Vec3 inside;         // a point inside the solid, to tell the outer side
    double opacity = 1;
    bool flat = false;   // lies on the ground: drawn before anything stands on it
};

// Builds solids around an anchor on the ground: local x right, z ahead of
// the anchor, up from the ground; the anchor lies `distance` ahead and
// `ground` above the eye (negative: below).
class SolidBuilder {
public:
    SolidBuilder(double distance, double ground) : distance_(distance), ground_(ground) {}

    // Later solids stand around this point instead of the anchor, so that a
    // scene can place a whole group (a castle behind a cricket ground).
    void MoveOrigin(double x, double z)
    {
        originX_ = x;
        originZ_ = z;
    }

    void Box(double x, double z, double width, double depth, double height, const Colour& c, double base = 0);
    // A roof over a box of the given size; the ridge runs left to right.
    void Roof(double x, double z, double width, double depth, double wallTop, double rise, const Colour& c);
    // A vertical n-sided prism narrowing to topScale of its radius: towers,
    // chimneys, trunks, spires (topScale 0).
    void Prism(double x, double z, double radius, double height, int sides, double topScale, const Colour& c,
               double base = 0);
    // A rounded crown of leaves or a puff of smoke.
    void Blob(double x, double z, double radius, double centreHeight, double halfHeight, const Colour& c,
              double opacity = 1);
    // The upper half of a flattened ellipsoid on the ground: a dune, a
    // tussock, a spoil heap.
    void Mound(double x, double z, double radius, double depth, double height, const Colour& c);
    // An earth bank along a line: sloping sides up to a ridge.
    void Bank(double x0, double z0, double x1, double z1, double height, double width, const Colour& c);
    // A wall of the given thickness along a line on the ground.
    void Wall(double x0, double z0, double x1, double z1, double height, double thickness, const Colour& c);
    // A rectangle lying on the ground (lawn, street, river) at a height.
    void Patch(double x0, double z0, double x1, double z1, const Colour& c, double height = 0.05);
    // Any shape lying on the ground, points as (x, z).
    void GroundPolygon(const std::vector<std::pair<double, double>>& xz, const Colour& c, double height = 0.05);
    // A flat upright shape facing the camera (a sail, a doorway).
    void Upright(const std::vector<std::pair<double, double>>& xy, double z, const Colour& c, double base = 0);
    // Any flat polygon, points as (x, up, z); the inside point tells which
    // side faces out.
    void Polygon(const std::vector<Vec3>& points, const Vec3& inside, const Colour& c);
    // Merlons along the top of a box's four edges.
    void Battlements(double x, double z, double width, double depth, double top, const Colour& c);
    // Dark windows in rows on the front face of a box.
    void Windows(double x, double z, double width, double depth, double height, double base = 0);

    std::vector<Face>& Faces() { return faces_; }

private:
    Vec3 At(double x, double up, double z) const { return {originX_ + x, ground_ + up, distance_ + originZ_ + z}; }
    void Add(std::vector<Vec3> points, const Colour& c, const Vec3& inside, double opacity = 1, bool flat = false);

    double distance_, ground_;
    double originX_ = 0, originZ_ = 0;
    std::vector<Face> faces_;
};

struct SolidLight {
    Vec3 sun; // unit vector towards the sun, camera frame
    Colour tint;
    Colour haze;
    double hazeDistance;
};

struct Projection {
    double focal, centreX, horizonRow;
};

void PaintSolids(QImage& image, std::vector<Face> faces, const Projection& projection, const SolidLight& light);
